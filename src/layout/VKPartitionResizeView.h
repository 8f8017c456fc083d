#pragma once

#include "layout/VKPartitionViewParent.h"
#include "platform/deskframe/View.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <QTextLayout>

#include <memory>
#include <optional>

// One pane of the layout: draws its partition (name, selection, lock, free space, "*" when shrunk)
// and turns clicks and Tab keys into calls on the action. It keeps no state but its shrunk flag:
// selection and lock live in the record, which it refers to without owning, as it does the action.
class VKPartitionResizeView : public deskframe::View {
    Q_OBJECT
public:
    explicit VKPartitionResizeView(const QRectF &frame, QWidget *parent = nullptr);

    PartitionRecordRef partition() const { return _partition.lock(); }
    void setPartition(const PartitionRecordRef &partition);
    // The texts it shows come from the parent's string table: given a new parent, they are made again.
    void setParent(VKPartitionViewParent *parent);
    VKPartitionViewParent *parentAction() const { return _parent; }
    bool shrunk() const { return _shrunk; }
    void setShrunk(bool shrunk);
    bool isSelected() const;
    void setSelected(bool selected);
    // Redraws only when the pane would draw something other than what it drew last.
    void setNeedsDisplay() override;
    // The accessible texts follow the share the drag left.
    void viewDidEndLiveResize() override;

    // "lock" or "unlock"; a null image for any other name.
    static QImage getImageByName(const QString &name);
    // The font names are drawn in: the system font at 11 points.
    static QFont textFont();
    // The text rectangle for a pane of that size and a text of that height, in the pane's own
    // (top-down) coordinates; see textRect.
    static QRectF textRectForSize(const QSizeF &size, float textHeight);
    // The rectangle the name is drawn in, in the pane's own (top-down) coordinates.
    QRectF textRect() const;
    // The padlock's rectangle in the pane's own (top-down) coordinates: its bottom-left corner 2 points
    // in from the pane's bottom-left corner. Empty for a pane that draws no padlock (free space).
    QRectF padlockRect() const;
    // Whether a point (top-down coordinates) hits the padlock: its left and bottom edges count as
    // inside, its right and top edges do not.
    bool padlockContains(const QPointF &point) const;
    // Where a click selects the pane without touching its padlock: the middle, or right of the
    // padlock when the middle is on it.
    QPointF pointClearOfPadlock() const;
    // The text drawn in the pane: the volume name (free space: its string-table text) with "*" when shrunk.
    QString displayedName() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The name or key before the string-table look-up: the volume name, with "*" when shrunk.
    QString nameWithMark(const PartitionRecord *record) const;
    // displayedName() for the record the pane refers to, locked once by the caller.
    QString displayedName(const PartitionRecord *record) const;
    QImage padlockImage() const;
    void refreshAccessibleText();
    // The same for the record the pane refers to, locked once by the caller.
    void refreshAccessibleText(const PartitionRecord *record);
    QRectF textRect(const PartitionRecord *record) const;

    // Everything the pane's drawing depends on.
    struct Appearance {
        QSizeF size;
        QString name;
        QFont font;
        bool hasRecord = false;
        bool freeSpace = false;
        bool selected = false;
        bool locked = false;
        bool operator==(const Appearance &) const = default;
    };
    Appearance appearance(const PartitionRecord *record) const;
    // The height of a text as measured for the text rectangle, measured once per text and font.
    qreal textHeight(const QString &text, const QFont &font) const;
    // The text as drawn into a rectangle of that width, shortened once per text, font and width.
    QString elidedText(const QString &text, const QFont &font, qreal width) const;
    // Draws the text as QPainter::drawText does centred on one line, from a layout made once per text and font.
    void drawCentredText(QPainter &painter, const QRectF &rect, const QString &text);
    // Draws the laid-out line with its origin at the position, from an image rendered once.
    void drawLineImage(QPainter &painter, const QPointF &position);

    // Results of text measuring kept for the next paint: a drag changes none of their inputs.
    struct MeasuredHeight {
        QString text;
        QFont font;
        qreal height = 0;
    };
    struct ElidedText {
        QString text;
        QFont font;
        qreal width = 0;
        QString shown;
    };
    // What the accessible texts were last built from.
    struct AccessibleSource {
        QString name;
        int32_t fileSystem = 0;
        float percent = 0.0f;
        bool locked = false;
        VKPartitionViewParent *parent = nullptr;
        bool operator==(const AccessibleSource &) const = default;
    };

    std::weak_ptr<PartitionRecord> _partition;
    VKPartitionViewParent *_parent = nullptr;
    bool _shrunk = false;
    // What the last paint drew; none before the first.
    std::optional<Appearance> _drawn;
    mutable std::optional<MeasuredHeight> _measuredHeight;
    mutable std::optional<ElidedText> _elidedText;
    std::optional<AccessibleSource> _accessibleSource;
    std::unique_ptr<QTextLayout> _textLayout;
    // The laid-out text rendered once; it depends on neither the pane's size nor its background.
    struct TextImage {
        QString text;
        QFont font;
        qreal devicePixelRatio = 0;
        QColor colour;
        // Where the text starts within its device pixel: glyphs are placed to a fraction of one.
        QPointF fraction;
        QImage image;
        // The device pixel of the image the text's origin falls in.
        QPoint origin;
    };
    std::optional<TextImage> _textImage;
    TextImage renderLine(qreal ratio, const QColor &colour, const QPointF &fraction) const;
};
