/*
 * Keeps a tick-box list whose own record of each item's tick (FTicks) lets it report only real
 * tick changes and keep a running count of ticked items. FTicks gains one entry per AddItem, in
 * row order, and Clear empties both together. A depth counter is raised around the mouse and key
 * handlers. Cursor moves seen while it is above zero become Clicked, and the release handler adds
 * one for a click that moved nothing. A filter hides unticked rows on request, and typed letters
 * search forward through the shown rows by text, name or number.
 */
#include "dialog/CheckListBox.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace corvane {

namespace {

// Items of a fixed height.
class TFixedHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the style's width, so long texts can still scroll sideways, and forces the height.
    // With uniform item sizes the view takes this size for every row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(TCheckListBox::ItemHeight);
        return size;
    }
};

// Counts a piece of user input for its duration.
class TInputScope {
  public:
    // The depth goes up for the handler's whole run and down when the scope ends, even on an early
    // return. A handler running inside another brings it to 2.
    explicit TInputScope(int& depth) : FDepth(depth) { ++FDepth; }
    ~TInputScope() { --FDepth; }
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;

  private:
    int& FDepth;
};

}  // namespace

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new TFixedHeightDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // itemChanged comes for any change to an item, its text included; ItemChanged keeps only tick
    // changes.
    connect(this, &QListWidget::itemChanged, this, &TCheckListBox::ItemChanged);
    // This also fires for moves made by the program; CursorMoved drops those because the input
    // depth is then zero.
    connect(this, &QListWidget::currentRowChanged, this, &TCheckListBox::CursorMoved);
}

void TCheckListBox::AddItem(const QString& text, const QString& name) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setToolTip(text);
    item->setData(NameRole, name);
    // The item is unticked before it joins the list, so its record starts false to match.
    FTicks.push_back(false);
    addItem(item);
    // A new item is unticked, so in ticked-only mode it is hidden at once.
    if (FTickedOnly) setRowHidden(count() - 1, true);
}

void TCheckListBox::Clear() {
    clear();
    FTicks.clear();
    FCheckedCount = 0;
}

QString TCheckListBox::Name(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(NameRole).toString() : QString();
}

void TCheckListBox::SetTickedOnly(bool tickedOnly) {
    FTickedOnly = tickedOnly;
    RefreshFilter();
}

void TCheckListBox::RefreshFilter() {
    for (int i = 0; i < count(); ++i) {
        // With the filter off this shows every row again.
        const bool hide = FTickedOnly && !Checked(i);
        setRowHidden(i, hide);
        // Deselecting what is hidden keeps commands that act on the selected items away from rows
        // the user cannot see.
        if (hide) item(i)->setSelected(false);
    }
    // The cursor stays on a shown item; the first shown one when its own went.
    if (currentRow() >= 0 && !isRowHidden(currentRow()))
        return;
    for (int i = 0; i < count(); ++i)
        if (!isRowHidden(i)) {
            // NoUpdate moves only the cursor and leaves the selection alone. When every row is
            // hidden, the cursor stays where it was.
            setCurrentRow(i, QItemSelectionModel::NoUpdate);
            return;
        }
}

namespace {

// Whether the item's text, name or number begins with what was typed.
bool Matches(const QListWidgetItem& item, const QString& typed) {
    const QString text = item.text();
    if (text.startsWith(typed, Qt::CaseInsensitive)) return true;
    const QString name = item.data(TCheckListBox::NameRole).toString();
    if (!name.isEmpty() && name.startsWith(typed, Qt::CaseInsensitive)) return true;
    // The label's own name after its number, "[#012] Name", and the number with and without its
    // leading zeros.
    if (text.startsWith(QStringLiteral("[#"))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        // Needs at least one character between "[#" and "]". For "[#012] Fade", close is 6 and
        // number is "012".
        if (close > 2) {
            const QString number = text.mid(2, close - 2);
            QString plain = number;
            while (plain.size() > 1 && plain.front() == QLatin1Char('0')) plain.remove(0, 1);
            if (number.startsWith(typed) || plain.startsWith(typed)) return true;
            // The text after the bracket, here "Fade", matches typed "fa" regardless of case.
            if (text.mid(close + 1).trimmed().startsWith(typed, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

}  // namespace

void TCheckListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty() || count() == 0) return;
    // Letters typed in quick succession make one search, as elsewhere on the desktop.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The first search always counts as fresh, because FLastSearch starts at 0.
    const bool fresh = now - FLastSearch > QApplication::keyboardInputInterval();
    FLastSearch = now;
    FSearch = fresh ? search : FSearch + search;
    // The same letter again moves on to the next item it begins; a longer search may stay on
    // the item it found.
    const bool again = FSearch.size() == 1 || (FSearch.size() > 1 && FSearch.count(FSearch.front()) ==
                                                                          FSearch.size());
    const QString typed = again ? FSearch.left(1) : FSearch;
    // With no cursor the search begins at row 0.
    const int start = std::max(0, currentRow());
    // Going up to count lets a repeated letter wrap round to the starting row itself, so an only
    // match is found again.
    for (int step = again ? 1 : 0; step <= count(); ++step) {
        const int row = (start + step) % count();
        if (isRowHidden(row) || !Matches(*item(row), typed)) continue;
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(row));
        return;
    }
}

bool TCheckListBox::Checked(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    if (QListWidgetItem* it = item(index)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void TCheckListBox::SetSelected(int index, bool selected) {
    if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

void TCheckListBox::SetItemIndex(int index) {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TCheckListBox::ItemChanged(QListWidgetItem* changed) {
    const int index = row(changed);
    // A row with no record, or an item not in this list, is ignored.
    if (index < 0 || size_t(index) >= FTicks.size()) return;
    const bool checked = changed->checkState() == Qt::Checked;
    if (FTicks[size_t(index)] == checked) return;  // another attribute of the item changed
    FTicks[size_t(index)] = checked;
    // Together with the duplicate check above, this keeps FCheckedCount equal to the number of
    // true records.
    FCheckedCount += checked ? 1 : -1;
    emit TickChanged(index, checked);
}

void TCheckListBox::CursorMoved() {
    if (FUserInput == 0) return;
    // This marks the press as already clicked, so its release adds no second Clicked.
    FClickedSincePress = true;
    emit Clicked();
}

void TCheckListBox::mousePressEvent(QMouseEvent* event) {
    TInputScope input(FUserInput);
    // Cleared before the base handler, which may move the cursor and set it again.
    FClickedSincePress = false;
    QListWidget::mousePressEvent(event);
}

void TCheckListBox::mouseMoveEvent(QMouseEvent* event) {
    TInputScope input(FUserInput);
    QListWidget::mouseMoveEvent(event);
}

void TCheckListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The item under the pointer is taken where the button came up.
    const bool onItem = itemAt(event->position().toPoint()) != nullptr;
    {
        TInputScope input(FUserInput);
        QListWidget::mouseReleaseEvent(event);
    }
    // A click on the item that already had the cursor moves nothing, yet it is a click.
    if (event->button() == Qt::LeftButton && onItem && !FClickedSincePress) emit Clicked();
    // Until the next press clears it, a further release raises nothing.
    FClickedSincePress = true;
}

void TCheckListBox::keyPressEvent(QKeyEvent* event) {
    TInputScope input(FUserInput);
    QListWidget::keyPressEvent(event);
}

}  // namespace corvane
