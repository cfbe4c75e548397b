// The password field as assistive technology and the clipboard see it: the
// accessible tree of a window holding one never carries the secret while it
// is hidden, the field is named, and the eye button is reachable and named.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/test_support.h"
#include "ui/password_input.h"

// A statically linked QML plugin is dropped by the linker unless something refers to it. The
// "import Ostrel" in init() depends on this line.
Q_IMPORT_QML_PLUGIN(OstrelPlugin)

using namespace ostrel;

namespace {

// The mask as a string, so that repeated(n) gives the text expected for n hidden characters.
const QString kBullet(PasswordInput::kMaskCharacter);

// Everything an accessibility client can read from one node.
QStringList readings(QAccessibleInterface *node)
{
    QStringList out;
    // Name has to stay first: the hidden text test skips the first reading and demands bullets in
    // the others.
    for (auto which : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                       QAccessible::Accelerator})
        out << node->text(which);
    if (QAccessibleTextInterface *text = node->textInterface()) {
        const int count = text->characterCount();
        // The text is read with an explicit end and with -1 for "up to the end", since a client
        // may ask either way.
        out << text->text(0, count) << text->text(0, -1);
        // The offset runs up to and including count, because the cursor position after the last
        // character is a valid one to ask about.
        for (int offset = 0; offset <= count; ++offset) {
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                  QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                // The calls must be given somewhere to write the range they found. Only the
                // returned text matters here.
                int start = 0;
                int end = 0;
                out << text->textAtOffset(offset, boundary, &start, &end)
                    << text->textBeforeOffset(offset, boundary, &start, &end)
                    << text->textAfterOffset(offset, boundary, &start, &end);
            }
            int start = 0;
            int end = 0;
            out << text->attributes(offset, &start, &end);
        }
    }
    // Not every node has a value interface, so null is normal here, as it is for the text
    // interface above.
    if (QAccessibleValueInterface *value = node->valueInterface())
        out << value->currentValue().toString();
    return out;
}

// Walks the accessible tree from `node` down.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes)
{
    // The node is added before its children, so the window itself comes first. The starting node
    // must not be null, while null children are skipped.
    nodes << node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *child = node->child(i))
            collect(child, nodes);
    }
}

} // namespace

// The engine and window are made once in initTestCase() and shared. The QML items are built anew
// by init() and deleted by cleanup() around each test and each data row, so text, focus and the
// revealed state never carry over.
class PasswordFieldTest : public QObject
{
    Q_OBJECT

    QQmlEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    // Set only between init() and cleanup(). The lookups below go through it and must not be used
    // outside a test.
    QQuickItem *m_root = nullptr;

    // Searches the whole tree by objectName and gives null when nothing matches. init() checks the
    // three lookups once, so tests use them without checking.
    QQuickItem *item(const char *name) const { return m_root->findChild<QQuickItem *>(QLatin1String(name)); }
    QQuickItem *field() const { return item("newPasswordField"); }
    // The QML in init() names only the field itself. The names ending in Input and Eye are set
    // inside PasswordField, so renaming them there breaks these lookups.
    QQuickItem *input() const { return item("newPasswordFieldInput"); }
    QQuickItem *eye() const { return item("newPasswordFieldEye"); }

    // Real key presses, one per (ASCII) character.
    void typeText(const QString &text)
    {
        // toLatin1() gives 0 for a character outside Latin-1, so such texts must be set through
        // the property instead.
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    void typeInto(QQuickItem *target, const QString &text)
    {
        target->forceActiveFocus();
        // Keys are sent to the window, which passes them to the item with active focus. Typing
        // before the focus has arrived would lose characters.
        QTRY_VERIFY(target->hasActiveFocus());
        typeText(text);
    }

    void click(QQuickItem *target)
    {
        // A mouse click on a window takes window coordinates, so the item's centre is mapped to
        // the scene first.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        testing::services()->attachTo(*m_engine);
        m_window = new QQuickWindow;
        m_window->resize(400, 300);
        m_window->show();
        // Focus and key events need a window that is really on screen, so nothing may run before
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void init()
    {
        // The component can be local because the created items do not depend on it afterwards.
        // Inline data needs no loading, so create() can follow at once.
        QQmlComponent component(m_engine);
        component.setData(R"(
            import QtQuick
            import Ostrel
            Column {
                width: 360
                TextInput { objectName: "before"; width: 200; height: 30; activeFocusOnTab: true }
                PasswordField {
                    objectName: "newPasswordField"
                    width: 360
                    accessibleName: "New password"
                    placeholderText: "New password"
                }
            })",
                          QUrl());
        // create() returns null when the QML has an error, and the message then shows the reason.
        m_root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // Puts the items into the window's scene. Without it they could get no focus, clicks or
        // place in the window's accessible tree. It does not pass ownership, so cleanup() deletes
        // the root.
        m_root->setParentItem(m_window->contentItem());
        QVERIFY(field() && input() && eye());
    }

    void cleanup()
    {
        delete m_root;
        m_root = nullptr;
    }

    // The window has no parent and must be deleted here. The engine is a child of the test object
    // and goes with it.
    void cleanupTestCase() { delete m_window; }

    void hiddenTextNeverReachesTheAccessibleTree_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("typed");
        // The space and quotes give the word and sentence boundaries something to split on, so a
        // leak of just one part would show.
        QTest::newRow("typed ASCII with symbols") << QStringLiteral("Tr0ub4dor&3 \"x\"") << true;
        QTest::newRow("accented letters") << QStringLiteral("Pässwörd-é") << false;
        // Two UTF-16 code units per emoji: one bullet for each.
        QTest::newRow("emoji") << QStringLiteral("ab\U0001F600\U0001F512cd") << false;
    }

    void hiddenTextNeverReachesTheAccessibleTree()
    {
        QFETCH(QString, secret);
        QFETCH(bool, typed);
        if (typed)
            typeInto(input(), secret);
        else
            field()->setProperty("text", secret);
        // Proves that the field holds the real secret. With an empty field the checks below would
        // pass without testing anything.
        QCOMPARE(field()->property("text").toString(), secret);

        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(input());
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QVERIFY(node->state().passwordEdit);
        if (typed)
            QVERIFY(node->state().focused);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("New password"));
        // size() counts UTF-16 units: the emoji row has four letters and two emoji of two units
        // each, so eight bullets are expected.
        const QString bullets = kBullet.repeated(secret.size());
        QCOMPARE(node->text(QAccessible::Value), bullets);
        QVERIFY(node->textInterface());
        QCOMPARE(node->textInterface()->text(0, -1), bullets);
        QCOMPARE(node->textInterface()->characterCount(), int(secret.size()));
        const QStringList inputReadings = readings(node);
        // Checking each character catches a leak of even one letter. Empty readings have no
        // characters and pass.
        for (const QString &reading : inputReadings.mid(1)) { // all but the name
            for (QChar c : reading)
                QVERIFY2(c == PasswordInput::kMaskCharacter, qPrintable(reading));
        }

        // Nothing anywhere in the window's tree holds the secret, and the
        // field is a node of that tree (reached from the window, not only by
        // asking for the item).
        QList<QAccessibleInterface *> nodes;
        // Other nodes have texts of their own, so here the test can only demand that the whole
        // secret appears in none of them.
        collect(QAccessible::queryAccessibleInterface(m_window), nodes);
        QVERIFY(nodes.contains(node));
        for (QAccessibleInterface *each : std::as_const(nodes)) {
            for (const QString &reading : readings(each))
                QVERIFY2(!reading.contains(secret), qPrintable(each->text(QAccessible::Name)));
        }
    }

    void eyeButtonRevealsAndHidesAgain()
    {
        typeInto(input(), QStringLiteral("Secret12!"));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(input());
        QAccessibleInterface *eyeNode = QAccessible::queryAccessibleInterface(eye());
        QVERIFY(eyeNode);
        QCOMPARE(eyeNode->role(), QAccessible::Button);
        QCOMPARE(eyeNode->text(QAccessible::Name), QStringLiteral("Show password"));
        // "Secret12!" has nine characters.
        QCOMPARE(input()->property("displayText").toString(), kBullet.repeated(9));

        click(eye());
        QVERIFY(field()->property("revealed").toBool());
        QCOMPARE(eyeNode->text(QAccessible::Name), QStringLiteral("Hide password"));
        QCOMPARE(input()->property("displayText").toString(), QStringLiteral("Secret12!"));
        // Shown on the user's request: shown to assistive technology as well.
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Secret12!"));
        // Revealing changes the text, not the kind of field: clients must still be told that it is
        // a password.
        QVERIFY(node->state().passwordEdit);

        click(eye());
        QVERIFY(!field()->property("revealed").toBool());
        QCOMPARE(eyeNode->text(QAccessible::Name), QStringLiteral("Show password"));
        QCOMPARE(node->text(QAccessible::Value), kBullet.repeated(9));
    }

    void keyboardReachesInputAndEye()
    {
        // Starts from the plain input placed before the field, so that Tab has to enter the field
        // from outside.
        item("before")->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_Tab);
        QTRY_VERIFY(input()->hasActiveFocus());
        typeText(QStringLiteral("abc"));
        QTest::keyClick(m_window, Qt::Key_Tab);
        QTRY_VERIFY(eye()->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Space);
        QVERIFY(field()->property("revealed").toBool());
        // The text is still "abc", so the Space went to the button and was not typed into the
        // password.
        QCOMPARE(field()->property("text").toString(), QStringLiteral("abc"));
    }

    void copyAndCutNeverReachTheClipboard_data()
    {
        QTest::addColumn<bool>("revealed");
        QTest::newRow("hidden") << false;
        QTest::newRow("revealed") << true;
    }

    void copyAndCutNeverReachTheClipboard()
    {
        QFETCH(bool, revealed);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A known text is put there first, so any write by the field shows up as a change.
        clipboard->setText(QStringLiteral("before"));
        field()->setProperty("revealed", revealed);
        typeInto(input(), QStringLiteral("Secret12!"));
        // Without a selection, copy and cut would have nothing to take and the test would prove
        // nothing.
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
        // Cut must not delete the selection either, or the user would lose the password with no
        // copy of it.
        QCOMPARE(field()->property("text").toString(), QStringLiteral("Secret12!"));
    }
};

// Creates the application object before the test object runs, which initTestCase() relies on when
// it uses qGuiApp.
QTEST_MAIN(PasswordFieldTest)
#include "tst_password_field.moc"
