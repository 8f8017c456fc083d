#pragma once

#include <QWidget>

#include <fuzzer/FuzzedDataProvider.h>

// Edits of a view through its controls, chosen by fuzzer bytes: items chosen from pop-up menus,
// texts entered in fields (numbers, NaN, huge, negative, markup, anything), boxes and buttons
// clicked. Disabled and hidden controls are left alone, as a user cannot reach them.
namespace fuzzedits {

// Performs edits until the bytes run out or `maximum` edits were made.
void editControls(QWidget *view, FuzzedDataProvider &provider, int maximum);

} // namespace fuzzedits
