#include "app/RenderCommand.h"

#include "app/ActionColumn.h"
#include "app/ViewPalette.h"
#include "app/ViewPicture.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/AtomicFileWriter.h"
#include "platform/pipeworks/WorkflowDocument.h"
#include "platform/pipeworksview/ViewLoader.h"
#include "program/ProgramOutput.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The first action's view laid out at the size asked for and painted as if shown, as PNG. The exit
// status when it cannot be made.
int renderPicture(pipeworks::PWBundleAction &action, const CommandLine &line, QByteArray *picture)
{
    const QSize size = line.width > 0 ? QSize(line.width, line.height) : ActionColumn::defaultViewSize;
    if (!line.palette.isEmpty())
        QApplication::setPalette(ViewPalette::named(line.palette));
    QWidget host;
    // Laid out and painted as if shown, on any platform, without a window on a screen.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The picture has the size asked for, even below the size the view's layout would like.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QString error;
    QWidget *view = pipeworks::loadActionView(action, &host, &error);
    if (!view) {
        programoutput::printError(QStringLiteral("%1: action 0: %2").arg(line.workflow(), error));
        return 2;
    }
    layout->addWidget(view);
    // Opened before it is shown, as in the editor's window: the first layout at its size then refreshes
    // the inspector as the window's does (the FAT warnings among it).
    action.opened();
    host.resize(size);
    const QPixmap shown = viewpicture::grabShown(host);
    QBuffer buffer(picture);
    const bool encoded = buffer.open(QIODevice::WriteOnly) && shown.save(&buffer, "PNG");
    action.closed();
    if (!encoded) {
        programoutput::printError(QStringLiteral("%1: the picture could not be made").arg(line.output));
        return 1;
    }
    return 0;
}

// A picture that does not fit leaves the file that was there as it was.
int savePicture(const QString &path, const QByteArray &picture)
{
    QString error;
    QString notice;
    if (!pipeworks::AtomicFileWriter::write(path, picture, &error, &notice)) {
        programoutput::printError(error);
        return 1;
    }
    if (!notice.isEmpty())
        programoutput::printError(notice);
    return 0;
}

} // namespace

int renderCommand(const CommandLine &line)
{
    QString error;
    pipeworks::WorkflowDocument document;
    if (!document.load(line.workflow(), &error)) {
        programoutput::printError(error);
        return 2;
    }
    if (document.actionCount() == 0) {
        programoutput::printError(QStringLiteral("%1: the workflow has no action to render").arg(line.workflow()));
        return 2;
    }
    const pipeworks::ActionRegistry registry;
    programoutput::printWarnings(registry.warnings());
    const auto action = registry.createAction(document.actionIdentifier(0), document.actionParameters(0), &error);
    if (!action) {
        programoutput::printError(QStringLiteral("%1: action 0: %2").arg(line.workflow(), error));
        return 2;
    }
    QByteArray picture;
    if (const int status = renderPicture(*action, line, &picture); status != 0)
        return status;
    return savePicture(line.output, picture);
}
