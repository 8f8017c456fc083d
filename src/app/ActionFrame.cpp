#include "app/ActionFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

ActionFrame::ActionFrame(const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("actionFrame"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(title);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(11, 2, 11, 6);
    auto *titleBar = new QHBoxLayout;
    m_fold = new QToolButton(this);
    m_fold->setObjectName(QStringLiteral("foldAction"));
    m_fold->setAutoRaise(true);
    m_fold->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The title is plain text: a '&' in an action's name is no mnemonic.
    m_fold->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QFont bold = m_fold->font();
    bold.setBold(true);
    m_fold->setFont(bold);
    m_fold->setFocusPolicy(Qt::StrongFocus);
    const auto toggle = [this] {
        setFolded(!m_folded);
        emit foldToggled(m_folded);
    };
    connect(m_fold, &QToolButton::clicked, this, toggle);
    // The same from anywhere in the frame, the view's controls or the folded title bar.
    auto *key = new QShortcut(foldKey, this, toggle, Qt::WidgetWithChildrenShortcut);
    key->setObjectName(QStringLiteral("foldKey"));
    auto *remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("removeAction"));
    remove->setText(tr("Remove"));
    connect(remove, &QToolButton::clicked, this, &ActionFrame::removeClicked);
    titleBar->addWidget(m_fold);
    titleBar->addStretch(1);
    titleBar->addWidget(remove);
    m_layout->addLayout(titleBar);
    showFoldState();
}

void ActionFrame::setView(QWidget *view)
{
    if (m_view)
        // The layout hands back the item that held the old view; it is ours to delete.
        delete m_layout->replaceWidget(m_view, view);
    else
        m_layout->addWidget(view, 1);
    m_view = view;
    // A view made in a frame not yet shown shows with it: shown now, it would be laid out at once at a
    // size it never shows at.
    if (m_folded || m_view->isHidden())
        m_view->setVisible(!m_folded);
}

void ActionFrame::setFolded(bool folded)
{
    if (m_folded == folded)
        return;
    m_folded = folded;
    QWidget *focus = QApplication::focusWidget();
    const bool focusInView = m_view && focus && m_view->isAncestorOf(focus);
    if (m_view)
        m_view->setVisible(!folded);
    if (focusInView)
        m_fold->setFocus(Qt::OtherFocusReason);
    showFoldState();
}

void ActionFrame::showFoldState()
{
    m_fold->setArrowType(m_folded ? Qt::RightArrow : Qt::DownArrow);
    // What the button does, as a screen reader says it and the pointer shows it.
    const QString does = m_folded ? tr("Unfold %1").arg(m_title) : tr("Fold %1").arg(m_title);
    m_fold->setAccessibleName(does);
    m_fold->setToolTip(QStringLiteral("%1 (%2)").arg(does, foldKey.toString(QKeySequence::NativeText)));
    // Folded, the frame is its title bar alone and takes no share of the window's height.
    setSizePolicy(QSizePolicy::Preferred, m_folded ? QSizePolicy::Maximum : QSizePolicy::Preferred);
}
