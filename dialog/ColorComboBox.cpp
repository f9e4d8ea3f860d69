/*
 * Fills a combo box with the sixteen standard colours, the twenty-five system colours coded as
 * 0xFF000000 plus their number, and "Custom". Each entry's colour is stored as item data and
 * turned into a swatch through the palette, which is redrawn when the palette or the custom colour
 * changes. Selected follows index changes, remembers the previous index, and raises Changed only
 * when the colour value itself differs. Activated opens the colour dialog for "Custom" and returns
 * to the earlier entry when nothing is picked. FJustMoved links the two: Selected sets it when the
 * index moves, and the activation that follows uses it up.
 */
#include "dialog/ColorComboBox.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QAbstractItemView>

#include <array>
#include <utility>

#include "dialog/Colors.h"

namespace corvane {

namespace {

struct TColorEntry {
    const char* Name;
    TColor Color;
};

// Values are in the 0x00BBGGRR form, so Red is 0x0000FF. This order gives entries 0 to 15.
constexpr std::array<TColorEntry, TColorComboBox::StandardColorCount> StandardColors{{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
}};

// The system colours in the order of their numbers: the design's name, and what the entry
// shows, a plain description of the part of a window the colour is for.
struct TSystemColor {
    const char* Name;
    const char* Shown;
};

// An entry's place here is its system colour number: "Window" at 5 is stored as 0xFF000005.
constexpr std::array<TSystemColor, TColorComboBox::SystemColorCount> SystemColors{{
    {"ScrollBar", "Scroll bar"},
    {"Background", "Desktop"},
    {"ActiveCaption", "Active title bar"},
    {"InactiveCaption", "Inactive title bar"},
    {"Menu", "Menu"},
    {"Window", "Window"},
    {"WindowFrame", "Window frame"},
    {"MenuText", "Menu text"},
    {"WindowText", "Window text"},
    {"CaptionText", "Title bar text"},
    {"ActiveBorder", "Active border"},
    {"InactiveBorder", "Inactive border"},
    {"AppWorkSpace", "Application background"},
    {"Highlight", "Selection"},
    {"HighlightText", "Selected text"},
    {"BtnFace", "Button face"},
    {"BtnShadow", "Button shadow"},
    {"GrayText", "Disabled text"},
    {"BtnText", "Button text"},
    {"InactiveCaptionText", "Inactive title bar text"},
    {"BtnHighlight", "Button highlight"},
    {"3DDkShadow", "3D dark shadow"},
    {"3DLight", "3D light"},
    {"InfoText", "Tooltip text"},
    {"InfoBk", "Tooltip background"},
}};

constexpr TColor SystemColorBase = 0xFF000000u;
// addItem's user data lands in Qt::UserRole, so the colour of every entry can be read back through
// this role.
constexpr int ColorRole = Qt::UserRole;

}  // namespace

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(22, 12));
    // A list of at most sixteen rows below or above the box, within the screen, in every style
    // (some styles otherwise open a menu of all 42 entries over the box).
    setMaxVisibleItems(VisibleRows);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    for (const TColorEntry& entry : StandardColors)
        addItem(QString::fromLatin1(entry.Name), QVariant(uint(entry.Color)));
    for (int i = 0; i < SystemColorCount; ++i) {
        const TSystemColor& system = SystemColors[size_t(i)];
        addItem(QString::fromLatin1(system.Shown), QVariant(uint(SystemColorBase + uint32_t(i))));
        setItemData(count() - 1,
                    QStringLiteral("The desktop's color for this (system color %1)")
                        .arg(QString::fromLatin1(system.Name)),
                    Qt::ToolTipRole);
    }
    // "Custom" is added last, so its row is CustomIndex, 41. It starts out holding clBlack.
    addItem(QStringLiteral("Custom"), QVariant(uint(clBlack)));
    setItemData(CustomIndex, QStringLiteral("Choose any color"), Qt::ToolTipRole);
    view()->setAccessibleName(QStringLiteral("Colors"));
    UpdateSwatches();
    // This runs before the signals are connected, so the first selection raises no Changed.
    setCurrentIndex(0);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorComboBox::Selected);
    connect(this, &QComboBox::activated, this, &TColorComboBox::Activated);
}

TColor TColorComboBox::ColorAt(int index) const {
    return TColor(itemData(index, ColorRole).toUInt());
}

TColor TColorComboBox::SelectedColor() const {
    return ColorAt(currentIndex());
}

void TColorComboBox::SetSelectedColor(TColor color) {
    int index = CustomIndex;
    // The first match wins. System colours match only by their coded value, not by the desktop
    // colour they show: 0x808080 selects Gray, entry 7.
    for (int i = 0; i < CustomIndex && index == CustomIndex; ++i)
        if (ColorAt(i) == color) index = i;
    // The colour is stored first, so the move to "Custom" reports the new colour.
    if (index == CustomIndex) SetCustomColor(color);
    setCurrentIndex(index);
    // Selected set this flag for a move the program made; clearing it keeps a later activation
    // from undoing that move.
    FJustMoved = false;
}

void TColorComboBox::SetCustomColor(TColor color) {
    if (ColorAt(CustomIndex) == color) return;
    setItemData(CustomIndex, QVariant(uint(color)), ColorRole);
    UpdateSwatches();
    // When "Custom" is already current, setCurrentIndex raises nothing, so the new colour is
    // reported here.
    if (currentIndex() == CustomIndex) Selected();
}

void TColorComboBox::Selected() {
    if (currentIndex() != FIndex) {
        FPreviousIndex = FIndex;
        FIndex = currentIndex();
        FJustMoved = true;
    }
    const TColor color = SelectedColor();
    // Moving from Black to a "Custom" that also holds black changes nothing and raises no Changed.
    if (color == FColor) return;
    FColor = color;
    emit Changed();
}

void TColorComboBox::Activated(int index) {
    // Reads and clears the flag at once. It is true when this activation came with a move to
    // "Custom" from another entry.
    const bool moved = std::exchange(FJustMoved, false);
    if (index != CustomIndex) return;
    // The user chose "Custom": the colour dialog, preset to the colour shown before.
    const int before = moved ? FPreviousIndex : CustomIndex;
    const QColor picked = QColorDialog::getColor(QColorOf(ColorAt(before), palette()), this);
    if (picked.isValid())
        SetCustomColor(TColorOf(picked));
    else if (before != CustomIndex)
        setCurrentIndex(before);  // nothing picked: the colour before stays
    // Setting the earlier index back runs Selected, which sets the flag again.
    FJustMoved = false;
}

void TColorComboBox::showPopup() {
    QComboBox::showPopup();
    // The list is as wide as its longest entry, within the screen.
    QWidget* popup = view()->window();
    // Frame and scroll bar: what the popup has beyond its viewport.
    const int around = popup->width() - view()->viewport()->width();
    QRect place = popup->geometry();
    // The popup only widens; it is never narrower than the box made it.
    place.setWidth(std::max(place.width(), view()->sizeHintForColumn(0) + around));
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        place.setWidth(std::min(place.width(), room.width()));
        // Narrowed to the screen first, then shifted left until its right edge is on the screen.
        if (place.right() > room.right()) place.moveRight(room.right());
    }
    if (place != popup->geometry()) popup->setGeometry(place);
}

void TColorComboBox::UpdateSwatches() {
    const QSize size = iconSize();
    for (int i = 0; i < count(); ++i) {
        QPixmap swatch(size);
        // QColorOf resolves system colours through the palette. The rectangle is drawn at size
        // minus one, so its 1-pixel border stays inside the 22 by 12 swatch.
        swatch.fill(QColorOf(ColorAt(i), palette()));
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
        painter.end();
        setItemIcon(i, QIcon(swatch));
    }
}

void TColorComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // System colours follow the desktop's palette.
    if (event->type() == QEvent::PaletteChange) UpdateSwatches();
}

}  // namespace corvane
