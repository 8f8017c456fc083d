#include "app/EditorWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// What a screen reader says of each field in the view of every action the program ships: a name,
// never an empty one, whether the field carries its own text or a label stands before it.
class tst_ViewNames : public QObject {
    Q_OBJECT
private slots:
    void everyFieldHasAName_data();
    void everyFieldHasAName();
};

void tst_ViewNames::everyFieldHasAName_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("Find Disks") << 0;
    QTest::newRow("Disk Layout") << 1;
    QTest::newRow("Partition Script") << 2;
}

void tst_ViewNames::everyFieldHasAName()
{
    QFETCH(int, index);
    pipeworks::ActionRegistry registry;
    EditorWindow window(registry, false);
    QVERIFY(window.openWorkflow(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/plan-a-disk.workflow"), nullptr));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *view = window.action(index)->view();
    QVERIFY(view);
    QStringList fields;
    for (QWidget *field : view->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(field) && !qobject_cast<QComboBox *>(field)
            && !qobject_cast<QAbstractButton *>(field))
            continue;
        // A line edit inside a combo box is the box's own.
        if (qobject_cast<QComboBox *>(field->parentWidget()))
            continue;
        fields << field->objectName();
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(field);
        QVERIFY(spoken);
        QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(field->objectName()));
    }
    QVERIFY2(!fields.isEmpty(), "the view has no field");
}

QTEST_MAIN(tst_ViewNames)
#include "tst_view_names.moc"
