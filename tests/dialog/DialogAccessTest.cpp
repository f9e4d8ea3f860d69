// The settings dialog without a mouse and through a screen reader's eyes: Qt's accessibility
// interfaces give every button, box and list a name (the tool buttons by their action, the
// number and colour boxes by their labels), the tool buttons take the focus with Tab and work on
// their keys, and the labels' mnemonics lead to their boxes.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <set>

#include "FormOptionsFixture.h"
#include "dialog/ColorComboBox.h"

namespace corvane {
namespace {

class DialogAccess : public FormOptions {
  protected:
    // Every accessible object below the interface: its role, its name and its widget's name.
    struct TNamed {
        QAccessible::Role Role;
        QString Name;
        QString Widget;
    };
    static void Collect(QAccessibleInterface* node, std::vector<TNamed>& out, int depth = 0) {
        if (!node || depth > 40) return;
        const QObject* object = node->object();
        out.push_back({node->role(), node->text(QAccessible::Name),
                       object ? object->objectName() : QString()});
        for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out, depth + 1);
    }

    QString AccessibleName(const char* control) {
        QAccessibleInterface* node =
            QAccessible::queryAccessibleInterface(&Control<QWidget>(control));
        return node ? node->text(QAccessible::Name) : QString();
    }
    // What labels the control for a screen reader: its label, or the box around it.
    QString LabelledBy(const char* control) {
        QAccessibleInterface* node =
            QAccessible::queryAccessibleInterface(&Control<QWidget>(control));
        if (!node) return {};
        const auto labels = node->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name).trimmed();
    }

    // Sends the keys to the widget with the focus, as the keyboard does.
    void Press(QKeyCombination keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    }
};

TEST_F(DialogAccess, EveryButtonBoxAndListHasAName) {
    for (int i = 0; i < 3; ++i) WritePicture(PictureName(i), i);
    StartUp();
    TfrmOptions& form = Open();
    std::vector<TNamed> nodes;
    Collect(QAccessible::queryAccessibleInterface(&form), nodes);
    const std::set<QAccessible::Role> named = {
        QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::SpinBox,  QAccessible::List,
        QAccessible::Grouping,   QAccessible::PageTab,  QAccessible::ButtonMenu,
        QAccessible::EditableText};
    int checked = 0;
    for (const TNamed& node : nodes) {
        if (!named.contains(node.Role)) continue;
        ++checked;
        EXPECT_FALSE(node.Name.trimmed().isEmpty())
            << "role " << node.Role << " of " << node.Widget.toStdString() << " has no name";
    }
    // The dialog's own controls of all three pages, not only a few.
    EXPECT_GT(checked, 50);

    const std::pair<const char*, const char*> names[] = {
        {"tbCheckAll", "Check all effects"},
        {"tbUncheckAll", "Uncheck all effects"},
        {"tbCheck", "Check selected effects"},
        {"ToolButton3", "Uncheck selected effects"},
        {"ToolButton2", "Check all pictures"},
        {"ToolButton4", "Uncheck all pictures"},
        {"ToolButton6", "Check selected pictures"},
        {"ToolButton7", "Uncheck selected pictures"},
        {"tbTickedEffects", "Show ticked effects only"},
        {"tbTickedPics", "Show ticked pictures only"},
        {"seStep", "Step (%):"},
        {"seDelay", "Steps Interval (ms):"},
        {"sePicDelay", "Pics Interval (ms):"},
        {"seBorderWidth", "Width:"},
        {"edPicturesFolder", "Folder:"},
        {"clEffect", "Effects"},
        {"clPic", "Pictures"},
        {"GroupBox6", "Effect Speed"},
        {"gbBackground", "Background Color"},
        {"gbPic", "Pics (3/3)"},
        {"gbShow", "Show"},
    };
    for (const auto& [control, name] : names) EXPECT_EQ(AccessibleName(control), name) << control;
    // A drop-down is labelled by its label, or by its box when it has none.
    const std::pair<const char*, const char*> labels[] = {
        {"ccbBorderColor", "Color:"},
        {"ccbBgColor", "Background Color"},
        {"cbCaption", "Caption:"},
        {"seStep", "Step (%):"},
    };
    for (const auto& [control, label] : labels) EXPECT_EQ(LabelledBy(control), label) << control;
}

TEST_F(DialogAccess, ToolButtonsTakeTheFocusWithTabAndWorkOnTheirKeys) {
    for (int i = 0; i < 3; ++i) WritePicture(PictureName(i), i);
    StartUp();
    TfrmOptions& form = Open();
    QApplication::setActiveWindow(&form);
    for (const char* button : {"tbCheckAll", "tbUncheckAll", "tbCheck", "ToolButton3",
                               "ToolButton2", "ToolButton4", "ToolButton6", "ToolButton7"}) {
        auto& tool = Control<QToolButton>(button);
        EXPECT_TRUE(tool.focusPolicy() & Qt::TabFocus) << button;
        EXPECT_TRUE(tool.toolTip().contains("Ctrl+Shift+")) << button;
    }
    // Tab from the first tool button reaches the next.
    Control<QToolButton>("tbCheckAll").setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "tbUncheckAll");

    // The keys act on the list whose group has the focus.
    Effects().setFocus();
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    EXPECT_EQ(Caption("gbEffect"), " Effects (0/171) ");
    EXPECT_EQ(Caption("gbPic"), " Pics (3/3) ");
    Pictures().setFocus();
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    EXPECT_EQ(Caption("gbPic"), " Pics (0/3) ");
    Pictures().clearSelection();
    Pictures().SetSelected(2, true);
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    EXPECT_EQ(Caption("gbPic"), " Pics (1/3) ");
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_K);  // ticked only
    EXPECT_TRUE(Pictures().isRowHidden(0));
    EXPECT_FALSE(Pictures().isRowHidden(2));
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    EXPECT_EQ(Caption("gbPic"), " Pics (3/3) ");
    EXPECT_FALSE(Pictures().isRowHidden(0));  // a command shows what it ticked
    Effects().setFocus();
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    EXPECT_EQ(Caption("gbEffect"), " Effects (171/171) ");

    // A label's mnemonic leads to its box.
    const std::pair<QKeyCombination, const char*> mnemonics[] = {
        {Qt::ALT | Qt::Key_S, "seStep"},
        {Qt::ALT | Qt::Key_I, "seDelay"},
        {Qt::ALT | Qt::Key_W, "seBorderWidth"},
        {Qt::ALT | Qt::Key_B, "ccbBgColor"},  // the caption of its box
    };
    for (const auto& [keys, box] : mnemonics) {
        Press(keys);
        EXPECT_TRUE(Control<QWidget>(box).isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == &Control<QWidget>(box))
            << box;
    }
    for (const char* label : {"lblProgressStep", "lblProgressDelay", "Label2", "lblFrameWidth",
                              "lblBorderColor", "lblCaption", "lblPicturesFolder"})
        EXPECT_NE(Control<QLabel>(label).buddy(), nullptr) << label;
}

}  // namespace
}  // namespace corvane
