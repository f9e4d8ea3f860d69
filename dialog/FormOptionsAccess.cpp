// The settings dialog for the keyboard and for screen readers: the list commands on keys of their
// own, and a name for every control that a screen reader can say.

#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeySequence>
#include <QShortcut>

#include "dialog/FormOptions.h"
#include "ui_FormOptions.h"

namespace corvane {

namespace {

// A list command: its button, what a screen reader calls it, and its keys, which work while the
// focus is anywhere in the list's group.
struct TCommand {
    QToolButton* Button;
    const char* Name;
    QKeySequence Keys;
};

void Bind(const TCommand& command, QWidget& group) {
    const QString name = QString::fromLatin1(command.Name);
    command.Button->setAccessibleName(name);
    command.Button->setToolTip(
        QStringLiteral("%1 (%2)").arg(name, command.Keys.toString(QKeySequence::NativeText)));
    auto* shortcut = new QShortcut(command.Keys, &group);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, command.Button, &QToolButton::click);
}

}  // namespace

void NameAfterCaption(QGroupBox& box) {
    QString caption = box.title();
    caption.remove(QLatin1Char('&'));
    box.setAccessibleName(caption.trimmed());
}

void TfrmOptions::ApplyKeys() {
    Ui::TfrmOptions& ui = *FUi;
    // The same keys in both lists: they act on the list whose group has the focus.
    const QKeySequence all(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    const QKeySequence none(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    const QKeySequence tick(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    const QKeySequence untick(Qt::CTRL | Qt::SHIFT | Qt::Key_U);
    const QKeySequence ticked(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    const TCommand effects[] = {
        {ui.tbCheckAll, "Check all effects", all},
        {ui.tbUncheckAll, "Uncheck all effects", none},
        {ui.tbCheck, "Check selected effects", tick},
        {ui.ToolButton3, "Uncheck selected effects", untick},
        {ui.tbTickedEffects, "Show ticked effects only", ticked},
    };
    const TCommand pictures[] = {
        {ui.ToolButton2, "Check all pictures", all},
        {ui.ToolButton4, "Uncheck all pictures", none},
        {ui.ToolButton6, "Check selected pictures", tick},
        {ui.ToolButton7, "Uncheck selected pictures", untick},
        {ui.tbTickedPics, "Show ticked pictures only", ticked},
    };
    for (const TCommand& command : effects) Bind(command, *ui.gbEffect);
    for (const TCommand& command : pictures) Bind(command, *ui.gbPic);
}

void TfrmOptions::ApplyAccessibleNames() {
    Ui::TfrmOptions& ui = *FUi;
    // Boxes with a label are named by it (the label is their buddy); these have none of their
    // own, or a caption that changes.
    const std::pair<QWidget*, const char*> names[] = {
        {ui.clEffect, "Effects"},
        {ui.clPic, "Pictures"},
        {ui.Player, "Preview"},
        {ui.Image1, "Monitor"},
        {ui.ToolBar2, "Effect list commands"},
        {ui.ToolBar1, "Picture list commands"},
        {ui.tsGeneral, "Options"},
        {ui.tsLinux, "Linux"},
        {ui.tsUI, "Get More"},
        {ui.tsMisc, "About"},
        {ui.pcOpt, "Pages"},
        {ui.rgAutoEffect, "Auto Effect Change"},
        {ui.rgAutoPic, "Auto Picture Change"},
    };
    for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromLatin1(name));
    // A box is named by its own caption (a screen reader would otherwise take the caption of
    // the box around it).
    for (QGroupBox* box : findChildren<QGroupBox*>())
        if (box->accessibleName().isEmpty()) NameAfterCaption(*box);
    // Screen readers on Linux take a drop-down's name from its label and say its choice as the
    // name; its open list has a name of its own.
    ui.cbCaption->view()->setAccessibleName(QStringLiteral("Captions"));
    ui.gbEffect->setAccessibleDescription(QStringLiteral("The effects that take part in the show"));
    ui.gbPic->setAccessibleDescription(QStringLiteral("The pictures that take part in the show"));
}

}  // namespace corvane
