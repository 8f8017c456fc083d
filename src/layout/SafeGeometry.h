#pragma once

// Stored shares and sizes are kept exactly as they were read, so heights worked out from them may be
// NaN, infinite, negative or far beyond anything a window can show. Every such float passes through
// here where it becomes widget geometry.
namespace SafeGeometry {

// The largest extent Qt accepts for a widget (QWIDGETSIZE_MAX).
constexpr float kMaximumExtent = 16777215.0f;

// The length as a widget extent: NaN and negative lengths give 0, infinite and huge ones the maximum.
constexpr float widgetLength(float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    return length < kMaximumExtent ? length : kMaximumExtent;
}

} // namespace SafeGeometry
