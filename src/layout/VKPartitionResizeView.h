#pragma once

#include "layout/AccessiblePane.h"
#include "layout/PaneTextLine.h"
#include "layout/VKPartitionViewParent.h"
#include "platform/deskframe/SplitView.h"
#include "platform/deskframe/View.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>

// One pane of the layout: draws its partition (name, selection, lock, free space, "*" when shrunk;
// and, added to those, its size under the name where the pane is tall enough, a band in its file
// system's colour along the left edge, free space hatched, the focus frame) and turns clicks and keys
// into calls on the action: Tab moves the selection round the panes, Up, Down, Home and End select a
// neighbour or an end, Space toggles the lock, Alt+Up and Alt+Down (Shift: ten points) move its
// divider, Ctrl+Tab leaves the panes. What the keys and clicks do to the selection, the focus and the
// dividers its parent (the layout's owner) decides. It keeps no state of the layout: selection, lock
// and shrunk mark live in the record, which it refers to without owning, as it does its parent. Its
// accessible name says the partition (size, file system, lock, shrunk); its tooltip gives the size
// too, and with its accessible description says why something cannot be done with it.
class VKPartitionResizeView : public deskframe::View, public AccessiblePane {
    Q_OBJECT
public:
    using AccessibleTexts = AccessiblePane::Texts;

    explicit VKPartitionResizeView(const QRectF &frame, QWidget *parent = nullptr);

    PartitionRecordRef partition() const { return m_partition.lock(); }
    void setPartition(const PartitionRecordRef &partition);
    // The texts it shows come from the parent's string table: given a new parent, they are made again.
    void setParent(VKPartitionViewParent *parent);
    VKPartitionViewParent *parentAction() const { return m_parent; }
    // The record's shrunk mark, which the layout's owner sets.
    bool shrunk() const;
    bool isSelected() const override;
    void setSelected(bool selected);
    // Redraws only when the pane would draw something other than what it drew last.
    void setNeedsDisplay() override;
    // The accessible texts follow the share the drag left.
    void viewDidEndLiveResize() override;
    // Takes the keyboard and selects the partition, as a click clear of the padlock does.
    void selectAsClicked();

    // "lock" or "unlock"; a null image for any other name.
    static QImage getImageByName(const QString &name);
    // The font names are drawn in: the system font at 11 points.
    static QFont textFont();
    // The font of the size line: the system font at 9 points.
    static QFont sizeFont();
    // The text rectangle for a pane of that size and a text of that height, in the pane's own
    // (top-down) coordinates; see textRect.
    static QRectF textRectForSize(const QSizeF &size, float textHeight);
    // The rectangle the name is drawn in, in the pane's own (top-down) coordinates.
    QRectF textRect() const;
    // Where a partition's file-system band is drawn: along the left edge, inside the bezel's edge.
    QRect bandRect() const;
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
    // The partition's size as the pane shows it: its share ("30 %") or, when it is sized in gigabytes,
    // its size ("25 GB"), with its minimum size when it has one ("30 % · min 5 GB").
    QString sizeText() const;
    // The rectangle of the size line (top-down), under the name; none when the pane is too low for it.
    std::optional<QRectF> sizeTextRect() const;
    // Its texts as they stand, built when asked: thousands of panes are never asked. During a divider
    // drag they keep what they said before it.
    const AccessibleTexts &accessibleTexts() override;

protected:
    // A tooltip shows the texts as they stand.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The name or key before the string-table look-up: the volume name, with "*" when shrunk.
    QString nameWithMark(const PartitionRecord *record) const;
    // displayedName() for the record the pane refers to, locked once by the caller.
    QString displayedName(const PartitionRecord *record) const;
    QString sizeText(const PartitionRecord *record) const;
    std::optional<QRectF> sizeTextRect(const PartitionRecord *record) const;
    // Where what the pane says may have changed: while assistive technology listens, it is told of
    // the change at once; otherwise the texts wait until asked.
    void accessibleTextsMayHaveChanged(const PartitionRecord *record);
    // Builds the texts again if what they are made of changed; `announce`: tells assistive technology
    // what changed.
    void updateAccessibleTexts(const PartitionRecord *record, bool announce);
    QRectF textRect(const PartitionRecord *record) const;

    // Everything the pane's drawing depends on.
    struct Appearance {
        QSizeF size;
        QString name;
        QFont font;
        // Empty when the pane is too low for the size line.
        QString sizeText;
        qint64 palette = 0;
        bool hasRecord = false;
        bool freeSpace = false;
        bool selected = false;
        bool locked = false;
        int32_t fileSystem = 0;
        bool focused = false;
        bool operator==(const Appearance &) const = default;
    };
    Appearance appearance(const PartitionRecord *record) const;

    // The string-table texts the size line and the tooltip are made of, looked up once per parent
    // when first needed: most panes of a large plan never show them.
    struct Texts {
        QString percent;
        QString gigabytes;
        QString minimum;
        QString maximum;
        QString sizeWithMinimum;
        QString shrunk;
        QString shrunkInName;
        QString locked;
        QString dividerRefusal;
        QString shareOnDisk;
    };
    const Texts &texts() const;
    // What the size text was last made from, and the text.
    struct SizeSource {
        float percent = 0.0f;
        double absoluteSize = 0.0;
        double minimumSize = 0.0;
        double maximumSize = 0.0;
        QString partitionType;
        bool operator==(const SizeSource &) const = default;
    };
    struct MadeSizeText {
        SizeSource source;
        QString text;
        // The text, then with its last part left out, and so on down to the size alone.
        QStringList forms;
    };
    // What the accessible texts were last built from.
    struct AccessibleSource {
        QString name;
        int32_t fileSystem = 0;
        QString size;
        bool locked = false;
        bool shrunk = false;
        bool selected = false;
        QString dividerRefusal;
        VKPartitionViewParent *parent = nullptr;
        bool operator==(const AccessibleSource &) const = default;
    };

    std::weak_ptr<PartitionRecord> m_partition;
    VKPartitionViewParent *m_parent = nullptr;
    mutable std::optional<Texts> m_texts;
    // What the last paint drew; none before the first.
    std::optional<Appearance> m_drawn;
    mutable std::optional<MadeSizeText> m_sizeText;
    std::optional<AccessibleSource> m_accessibleSource;
    AccessibleTexts m_accessibleTexts;
    PaneTextLine m_nameLine{ this };
    PaneTextLine m_sizeLine{ this };
};
