#include "app/ViewPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

class TestViewPicture : public QObject {
    Q_OBJECT
private slots:
    void aPopUpFittingItsItemsKeepsItsPlaceOnASlowMachine();
};

// A pop-up menu that fits itself to its items, in a column as wide as a field above it, as the
// inspector has them: the picture shows it as wide as the column however late Qt's fitting comes.
void TestViewPicture::aPopUpFittingItsItemsKeepsItsPlaceOnASlowMachine()
{
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto *grid = new QGridLayout(&host);
    auto *field = new QLineEdit;
    field->setMinimumWidth(300);
    auto *menu = new QComboBox;
    menu->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(field, 0, 0);
    grid->addWidget(menu, 1, 0);
    menu->addItem(QStringLiteral("Automatic"));
    // A machine slow enough that Qt's wait before fitting the menu (20 ms) is over at the first events.
    QTest::qSleep(60);
    const QPixmap picture = viewpicture::grabShown(host);
    QVERIFY(!picture.isNull());
    QCOMPARE(menu->width(), field->width());
    QCOMPARE(picture.size(), host.size() * picture.devicePixelRatio());
}

QTEST_MAIN(TestViewPicture)
#include "tst_view_picture.moc"
