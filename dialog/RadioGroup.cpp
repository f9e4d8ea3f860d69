/*
 * Keeps a group box's radio buttons in step with a list of item texts. SetItems replaces every
 * button, registers each one in FGroup with its position as its id, keeps the previous choice by
 * position, and lays the buttons out. The chosen index is read back from the button group.
 * ArrangeButtons runs again on resize, style and font changes, because the content rectangle and
 * the button heights depend on them.
 */
#include "dialog/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>

namespace corvane {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    // idToggled fires both for the button going off and for the one going on; only the one going
    // on emits, so a switch emits Changed once.
    connect(&FGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit Changed();
    });
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : FButtons) items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList& items) {
    // Read before the old buttons are deleted, so the same position is chosen among the new items
    // when it exists, and none is chosen otherwise.
    const int index = ItemIndex();
    for (QRadioButton* button : FButtons) delete button;
    FButtons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FGroup.addButton(button, i);
        FButtons.push_back(button);
        // A child added after its parent is shown stays hidden unless it is shown explicitly.
        button->show();
    }
    SetItemIndex(index);
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const {
    return FGroup.checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index == ItemIndex()) return;
    if (index >= 0 && size_t(index) < FButtons.size()) {
        FButtons[size_t(index)]->setChecked(true);
        return;
    }
    // None chosen: an exclusive group never lets its last button go.
    FGroup.setExclusive(false);
    for (QRadioButton* button : FButtons) button->setChecked(false);
    FGroup.setExclusive(true);
    emit Changed();
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The caption's room and the buttons' heights follow the style and the font.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        ArrangeButtons();
}

int TRadioGroup::ButtonHeight() const {
    int height = fontMetrics().height();
    for (const QRadioButton* button : FButtons) height = std::max(height, button->sizeHint().height());
    return height;
}

QSize TRadioGroup::minimumSizeHint() const {
    // The frame and caption around the content, and a button's height per item.
    const QMargins frame = contentsMargins();
    int width = 0;
    for (const QRadioButton* button : FButtons)
        width = std::max(width, button->sizeHint().width() + 2 * ButtonIndent);
    return {frame.left() + frame.right() + width,
            frame.top() + frame.bottom() + int(FButtons.size()) * ButtonHeight()};
}

QSize TRadioGroup::sizeHint() const {
    const QSize least = minimumSizeHint();
    // Each item gets 4 more pixels than its least.
    return {least.width(), least.height() + int(FButtons.size()) * 4};
}

void TRadioGroup::ArrangeButtons() {
    if (FButtons.empty()) return;
    // Each item gets an equal share of the content rectangle, its button in the middle.
    const QRect content = contentsRect();
    const int rows = int(FButtons.size());
    // For example, content 60 pixels high with 3 buttons gives a share of 20; with a button height
    // of 17, button i goes at content top plus 20 i plus 1.
    const int share = std::max(1, content.height() / rows);
    const int height = std::min(share, ButtonHeight());
    const int left = std::max(content.left(), ButtonIndent);
    // The right edge is the smaller of the content's right edge and the indent in from the box's
    // side.
    const int width = std::max(1, std::min(content.right() + 1, this->width() - ButtonIndent) - left);
    for (int i = 0; i < rows; ++i)
        FButtons[size_t(i)]->setGeometry(left, content.top() + i * share + (share - height) / 2,
                                         width, height);
}

}  // namespace corvane
