// The dialog's control classes as a user works them: typing into the number boxes, the colour
// list with its custom colour, ticks and the cursor of the check lists, the radio groups, and the
// link labels' colours and clicks.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cctype>
#include <ostream>
#include <string>

#include "dialog/CheckListBox.h"
#include "dialog/ColorComboBox.h"
#include "dialog/Colors.h"
#include "dialog/NyLinkLabel.h"
#include "dialog/RadioGroup.h"
#include "dialog/SpinEdit.h"
#include "tests/support/QtTestSupport.h"

namespace corvane {

// Receives the addresses the desktop is asked to open.
class TOpenedUrls : public QObject {
    Q_OBJECT

  public:
    // Registers this object as the desktop's handler for the four schemes, so a link click lands
    // in Urls instead of opening anything. The slot is named as a string, which works because of
    // Q_OBJECT and the moc include at the end of the file.
    TOpenedUrls() {
        for (const char* scheme : {"https", "http", "file", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Removes the handlers again, so later tests get the desktop's default handling.
    ~TOpenedUrls() override {
        for (const char* scheme : {"https", "http", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    std::vector<QUrl> Urls;

  public slots:
    void Open(const QUrl& url) { Urls.push_back(url); }
};

namespace {

// --- Number boxes ---

struct TTyped {
    // The bounds set on the box before the text is typed.
    double Min, Max;
    const char* Text;
    double Value;       // read while the box still has the focus
    const char* Shown;  // after it has lost the focus
};

// Lets gtest print a failing case readably, e.g. "250" in 0..100.
void PrintTo(const TTyped& t, std::ostream* out) {
    *out << '"' << t.Text << "\" in " << t.Min << ".." << t.Max;
}

class SpinEditTyping : public ::testing::TestWithParam<TTyped> {};

TEST_P(SpinEditTyping, ReadsTypedTextInRangeAndShowsItOnLeaving) {
    const TTyped t = GetParam();
    TSpinEdit edit;
    edit.SetMinValue(t.Min);
    edit.SetMaxValue(t.Max);
    QSignalSpy changed(&edit, &TSpinEdit::Changed);
    // Selecting all and deleting empties the box first, so the typed keys make up its whole text.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, t.Text);
    EXPECT_EQ(edit.text(), QString::fromUtf8(t.Text));  // typing is free
    EXPECT_GT(changed.count(), 0);
    EXPECT_DOUBLE_EQ(edit.Value(), t.Value);
    // A FocusOut event sent directly makes the box act as if it lost the focus, with no shown
    // window needed.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &leave);
    EXPECT_EQ(edit.text(), QString::fromUtf8(t.Shown));
    EXPECT_DOUBLE_EQ(edit.Value(), t.Value);
}

// Traced cases: "0" in 1..100 reads 1, "250" in 0..100 reads 100, empty text reads 0, "abc" reads
// the minimum 1, and "7.6" reads and shows 8. With Min and Max both 0, "-5" is kept as -5, so that
// pair of bounds clamps nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpinEditTyping,
    ::testing::Values(TTyped{1, 100, "0", 1, "1"}, TTyped{0, 100, "250", 100, "100"},
                      TTyped{0, 2147483647, "", 0, "0"}, TTyped{1, 100, "abc", 1, "1"},
                      TTyped{1, 100, "42", 42, "42"},
                      TTyped{0, 2147483647, "70000", 70000, "70000"}, TTyped{0, 0, "-5", -5, "-5"},
                      TTyped{1, 100, "7.6", 8, "8"}),
    [](const ::testing::TestParamInfo<TTyped>& info) {
        // gtest names allow only letters, digits and underscores: the index plus the text's
        // alphanumerics, so case 7 ("7.6") is named "7_76" and the empty text "2_".
        std::string name = std::to_string(info.index) + "_";
        for (const char* p = info.param.Text; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Every route to a value is clamped: stepBy(5) from 99 stops at 100, Up at the maximum stays
// there, and the Value property written with the int maximum reads back 100.
TEST(SpinEdit, ButtonsAndProgramValuesStopAtTheBounds) {
    TSpinEdit edit;
    edit.SetMinValue(0);
    edit.SetMaxValue(100);
    edit.SetValue(99);
    edit.stepBy(5);
    EXPECT_EQ(edit.IntValue(), 100);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.IntValue(), 100);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.IntValue(), 99);
    edit.SetValue(-3);
    EXPECT_EQ(edit.text(), "0");
    edit.setProperty("Value", 2147483647.0);
    EXPECT_EQ(edit.property("Value").toDouble(), 100);
}

// --- Colour list ---

TEST(ColorComboBox, ListsTheStandardAndSystemColoursThenCustom) {
    // 42 entries: 16 standard colours at 0..15, system colours at 16..40, and Custom at 41. TColor
    // keeps red in the low byte, so Blue is 0xFF0000.
    TColorComboBox combo;
    ASSERT_EQ(combo.count(), 42);
    EXPECT_EQ(combo.itemText(0), "Black");
    EXPECT_EQ(combo.itemText(12), "Blue");
    EXPECT_EQ(combo.ColorAt(12), 0xFF0000u);
    EXPECT_EQ(combo.itemText(15), "White");
    // System colours are described plainly; the design's name stays in the entry's tooltip and
    // the value is the design's.
    EXPECT_EQ(combo.itemText(16), "Scroll bar");
    // A system colour is 0xFF000000 plus its index: Scroll bar is index 0, Button face 15 (0x0F)
    // and Tooltip background 24 (0x18).
    EXPECT_EQ(combo.ColorAt(16), 0xFF000000u);
    EXPECT_EQ(combo.itemText(16 + 15), "Button face");
    EXPECT_EQ(combo.ColorAt(16 + 15), 0xFF00000Fu);
    EXPECT_TRUE(combo.itemData(16 + 15, Qt::ToolTipRole).toString().contains("BtnFace"));
    EXPECT_EQ(combo.itemText(16 + 8), "Window text");
    EXPECT_EQ(combo.itemText(40), "Tooltip background");
    EXPECT_EQ(combo.ColorAt(40), 0xFF000018u);
    EXPECT_EQ(combo.itemText(41), "Custom");
    // Swatches show the colour; a system colour in the palette's colour.
    EXPECT_EQ(combo.itemIcon(9).pixmap(combo.iconSize()).toImage().pixelColor(5, 5),
              QColor(255, 0, 0));
    // The swatch pixel at (5, 5) must match the palette's Button colour, so a system colour's
    // swatch is drawn through the palette.
    EXPECT_EQ(combo.itemIcon(16 + 15).pixmap(combo.iconSize()).toImage().pixelColor(5, 5),
              combo.palette().color(QPalette::Active, QPalette::Button));
}

// A colour present in the list selects its entry (0x808080 gives 7, system Button face gives 31).
// A colour absent from the list, like 0x123456 or system index 0x63 past the last one, selects
// Custom yet reads back unchanged. Each set raises Changed exactly once.
TEST(ColorComboBox, SettingAColourSelectsItsFirstEntryOrCustom) {
    struct TCase {
        TColor Color;
        int Index;
    };
    for (const TCase c : {TCase{0x808080, 7}, TCase{0xFF0000, 12}, TCase{0xFF00000F, 31},
                          TCase{0x123456, 41}, TCase{0xFF000063, 41}}) {
        TColorComboBox combo;
        QSignalSpy changed(&combo, &TColorComboBox::Changed);
        combo.SetSelectedColor(c.Color);
        EXPECT_EQ(combo.currentIndex(), c.Index) << std::hex << c.Color;
        EXPECT_EQ(combo.SelectedColor(), c.Color);
        EXPECT_EQ(combo.property("SelectedColor").toUInt(), c.Color);
        EXPECT_EQ(changed.count(), 1);
    }
}

// For each installed style, the open list must show between 8 and VisibleRows rows, stay inside
// the screen's available area although the combo sits near the window's bottom, and be wide enough
// for its text. The style is put back afterwards.
TEST(ColorComboBox, TheOpenListShowsSixteenRowsWithinTheScreenInEveryStyle) {
    const QString before = QApplication::style()->name();
    for (const QString& style : QStyleFactory::keys()) {
        QApplication::setStyle(style);
        QWidget window;
        window.resize(400, 300);
        auto* combo = new TColorComboBox(&window);
        combo->setGeometry(200, 250, 162, 22);
        window.show();
        combo->SetSelectedColor(0xFF000010);  // far down the list
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(test::WaitUntil([&] { return popup->isVisible(); })) << style.toStdString();
        const int row = combo->view()->sizeHintForRow(0);
        // How many whole rows of the first row's height fit in the visible list.
        const int rows = combo->view()->viewport()->height() / row;
        EXPECT_LE(rows, TColorComboBox::VisibleRows) << style.toStdString();
        EXPECT_GE(rows, 8) << style.toStdString();
        EXPECT_TRUE(combo->screen()->availableGeometry().contains(popup->geometry()))
            << style.toStdString();
        // Wide enough for the longest description.
        EXPECT_GE(combo->view()->viewport()->width(), combo->view()->sizeHintForColumn(0))
            << style.toStdString();
        combo->hidePopup();
    }
    QApplication::setStyle(before);
}

// The handler given to AnswerNextModal receives the next dialog to open; it records the preset
// colour and accepts RGB (1, 2, 3). In TColor order, with red low, that reads back as 0x030201.
TEST(ColorComboBox, CustomOpensTheColourDialogPresetToTheColourShown) {
    TColorComboBox combo;
    combo.SetSelectedColor(0x00FFFF);  // yellow
    QColor preset;
    test::AnswerNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
    });
    QTest::keyClick(&combo, Qt::Key_End);  // the user picks the last entry
    EXPECT_EQ(preset, QColor(255, 255, 0));
    EXPECT_EQ(combo.currentIndex(), TColorComboBox::CustomIndex);
    EXPECT_EQ(combo.SelectedColor(), 0x030201u);

    // Nothing picked: the entry chosen before stays.
    combo.SetSelectedColor(0x008000);
    // Rejecting the dialog keeps the green entry at index 2 together with its colour.
    test::AnswerNextModal([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
    QTest::keyClick(&combo, Qt::Key_End);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.SelectedColor(), 0x008000u);
}

// --- Check lists ---

TEST(CheckListBox, TicksAreSeparateFromTheSelectionAndReportEachChange) {
    // An empty list has no cursor, so ItemIndex is -1.
    TCheckListBox list;
    EXPECT_EQ(list.ItemIndex(), -1);
    for (const char* text : {"a", "b", "c", "d"}) list.AddItem(text);
    std::vector<std::pair<int, bool>> changes;
    QObject::connect(&list, &TCheckListBox::TickChanged, [&](int index, bool checked) {
        changes.push_back({index, checked});
    });
    list.SetChecked(1, true);
    list.SetChecked(3, true);
    list.SetChecked(3, true);  // no change, no report
    list.SetChecked(1, false);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {1, false}}));
    // Ticks on 1 and 3, then 1 unticked, leave one ticked item.
    EXPECT_EQ(list.CheckedCount(), 1);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    // Selection and ticks are independent: item 0 is selected but unticked, item 3 ticked but
    // unselected.
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Checked(0));
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(3));
    EXPECT_TRUE(list.Checked(3));
}

TEST(CheckListBox, UserMovesAndClicksRaiseOneClickProgramMovesNone) {
    TCheckListBox list;
    list.resize(165, 150);
    for (const char* text : {"a", "b", "c", "d"}) list.AddItem(text);
    // Shown so that keys and item rectangles act as they do on screen.
    list.show();
    QSignalSpy clicked(&list, &TCheckListBox::Clicked);
    // A cursor move made by the program raises no Clicked.
    list.SetItemIndex(0);
    EXPECT_EQ(clicked.count(), 0);

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicked.count(), 1);

    const QPoint third = list.visualItemRect(list.item(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicked.count(), 2);
    // A click on the item that has the cursor moves nothing yet is a click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(clicked.count(), 3);

    // Space ticks the cursor item.
    QSignalSpy ticks(&list, &TCheckListBox::TickChanged);
    // Space ticks the cursor's item (row 2), and TickChanged carries its index and the new state.
    QTest::keyClick(&list, Qt::Key_Space);
    ASSERT_EQ(ticks.count(), 1);
    EXPECT_EQ(ticks[0][0].toInt(), 2);
    EXPECT_TRUE(ticks[0][1].toBool());
}

TEST(CheckListBox, ItemsHaveTheirFixedHeight) {
    TCheckListBox list;
    list.AddItem("[#001] Expand from right");
    list.show();
    // The row height is the class's constant, not one derived from the font.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), TCheckListBox::ItemHeight);
}

TEST(CheckListBox, EveryItemsTipHoldsItsWholeText) {
    TCheckListBox list;
    // The second argument is the item's Name, kept apart from the shown text; the tooltip is
    // always the shown text.
    list.AddItem("[#001] Expand from right", "Expand from right");
    list.AddItem("[#002]", "2024/Trip/beach.jpg");
    EXPECT_EQ(list.item(0)->toolTip(), "[#001] Expand from right");
    EXPECT_EQ(list.item(1)->toolTip(), "[#002]");
    EXPECT_EQ(list.Name(1), "2024/Trip/beach.jpg");
}

TEST(CheckListBox, TypingFindsItemsByNameByTextAndByNumber) {
    TCheckListBox list;
    list.resize(165, 150);
    const char* names[] = {"Expand from right", "Slide in from left", "Reveal from left",
                           "Slide in from right", "Blinds"};
    for (int i = 0; i < 5; ++i)
        list.AddItem(QString::asprintf("[#%.3d] %s", i + 1, names[i]), names[i]);
    list.AddItem("[#012]", "summer/sea.jpg");
    list.show();
    list.SetItemIndex(0);
    struct TStep {
        const char* Typed;
        bool Fresh;  // after a pause: a new search
        int Row;
    };
    // Traced from cursor 0: "s" finds row 1 and "s" again row 3. After a pause, "r" wraps past the
    // end to row 2 ("Reveal"). "[#003" matches the shown label. "12" and "005" match the number,
    // and "summer/" matches the name.
    const TStep steps[] = {
        {"s", true, 1},  {"s", false, 3},  // the same letter again: the next one
        {"r", true, 2},  {"sl", true, 3},  // onwards from the cursor, round the end
        {"slide in from l", true, 1},
        {"b", true, 4},  {"[#003", true, 2},   // the label itself
        {"12", true, 5}, {"005", true, 4},     // the number, with or without its zeros
        {"summer/", true, 5}, {"x", true, 5},  // nothing found: the cursor stays
    };
    // Letters typed further apart than this start a new search.
    const int interval = QApplication::keyboardInputInterval();
    // A 100 ms interval with 150 ms waits keeps the fresh searches short; the old interval is
    // restored at the end.
    QApplication::setKeyboardInputInterval(100);
    for (const TStep& step : steps) {
        if (step.Fresh) QTest::qWait(QApplication::keyboardInputInterval() + 50);
        list.keyboardSearch(QString::fromLatin1(step.Typed));
        EXPECT_EQ(list.ItemIndex(), step.Row) << step.Typed;
    }
    // Typed keys reach the search, and a found item counts as the user's move.
    QSignalSpy clicked(&list, &TCheckListBox::Clicked);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Keys typed into the widget reach keyboardSearch: "rev" lands on row 2 and counts as a user
    // click.
    QTest::keyClicks(&list, "rev");
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_GE(clicked.count(), 1);
    QApplication::setKeyboardInputInterval(interval);
}

TEST(CheckListBox, TickedOnlyShowsTheTickedItemsAndKeepsWhatIsUntickedMeanwhile) {
    TCheckListBox list;
    for (const char* text : {"a", "b", "c", "d"}) list.AddItem(text);
    list.show();
    list.SetChecked(1, true);
    list.SetChecked(3, true);
    list.SetSelected(0, true);
    list.SetItemIndex(0);
    // Only rows 1 and 3 stay shown. The selected row 0 loses its selection, and the cursor moves
    // to row 1.
    list.SetTickedOnly(true);
    std::vector<bool> hidden;
    for (int i = 0; i < 4; ++i) hidden.push_back(list.isRowHidden(i));
    EXPECT_EQ(hidden, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(list.Selected(0));  // hidden items are never selected
    EXPECT_EQ(list.ItemIndex(), 1);  // the cursor goes to the first one shown
    // Unticked while shown: it stays until the list is filtered again.
    list.SetChecked(1, false);
    EXPECT_FALSE(list.isRowHidden(1));
    list.RefreshFilter();
    EXPECT_TRUE(list.isRowHidden(1));
    // Typing finds only what is shown.
    list.keyboardSearch("a");
    EXPECT_EQ(list.ItemIndex(), 3);
    // Turning the filter off shows every row and leaves the ticks as they were.
    list.SetTickedOnly(false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(list.isRowHidden(i));
    EXPECT_EQ(list.CheckedCount(), 1);
}

// --- Radio groups ---

TEST(RadioGroup, ItemIndexChoosesOneItemOrNone) {
    TRadioGroup group;
    group.resize(165, 60);
    group.SetItems({"Sequentially", "Randomly"});
    // A new group has no choice.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setProperty("ItemIndex", 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    // A click sets ItemIndex and checks exactly one button.
    QTest::mouseClick(group.Button(0), Qt::LeftButton);
    EXPECT_EQ(group.property("ItemIndex").toInt(), 0);
    // SetItemIndex(-1) clears both buttons.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
    EXPECT_FALSE(group.Button(1)->isChecked());
}

// --- Link labels ---

void Enter(QWidget& widget) {
    // Local, window and global positions are all (2, 2). Sending the event directly triggers the
    // hover change without a real mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

TEST(NyLinkLabel, StartsAsALinkAndShowsTheActiveColourWhileTheMouseIsOver) {
    TNyLinkLabel label;
    // The defaults in TColor order: blue normally, red while hovered.
    EXPECT_EQ(label.FontColor(), 0xFF0000u);
    EXPECT_EQ(label.ActiveFontColor(), 0x0000FFu);
    EXPECT_TRUE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label.URL().isEmpty());

    Enter(label);
    // While hovered, FontColor reports the active colour and the palette's text colour turns red.
    EXPECT_EQ(label.FontColor(), 0x0000FFu);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    Leave(label);
    EXPECT_EQ(label.FontColor(), 0xFF0000u);

    // A colour the program set while the mouse was away is the one that comes back.
    label.SetFontColor(0x008000);
    Enter(label);
    EXPECT_EQ(label.FontColor(), 0x0000FFu);
    Leave(label);
    EXPECT_EQ(label.FontColor(), 0x008000u);

    // A new active colour takes effect at the next entry.
    Enter(label);
    // A changed active colour does not repaint a label already hovered; it applies from the next
    // entry.
    label.SetActiveFontColor(0x00FFFF);
    EXPECT_EQ(label.FontColor(), 0x0000FFu);
    Leave(label);
    Enter(label);
    EXPECT_EQ(label.FontColor(), 0x00FFFFu);
}

TEST(NyLinkLabel, AClickOpensTheAddressUnlessItIsBlank) {
    TOpenedUrls opened;
    TNyLinkLabel label;
    label.setText("link");
    label.resize(100, 19);
    QSignalSpy clicked(&label, &TNyLinkLabel::Clicked);

    // An address of spaces still raises Clicked but opens nothing.
    label.SetURL("   ");
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(opened.Urls.empty());

    // The leading space is trimmed before the address is opened, as the handler's recorded URL
    // shows.
    label.SetURL(" https://www.lantrel.example/");
    // The URL property is written with the value read back, so the click below also follows a set
    // through the property.
    label.setProperty("URL", label.URL());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
    ASSERT_EQ(opened.Urls.size(), 1u);
    EXPECT_EQ(opened.Urls[0], QUrl("https://www.lantrel.example/"));
}

}  // namespace
}  // namespace corvane

#include "ControlsTest.moc"
