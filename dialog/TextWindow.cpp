/*
 * Shows a text in a resizable top-level dialog with one read-only view in the system's fixed-pitch
 * font, sized from that font, and lets callers set the caption and text and read the text back.
 */
#include "dialog/TextWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {

// These flags make a separate window with its own minimize, maximize and close buttons; the text
// view is parented to the dialog, which owns it.
TTextWindow::TTextWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      FText(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("ReadMeWindow"));
    FText->setObjectName(QStringLiteral("ReadMeText"));
    FText->setReadOnly(true);
    FText->setAccessibleName(QStringLiteral("Help text"));
    // The text is laid out in columns for a fixed-pitch font; long lines wrap at the window.
    FText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FText);
    layout->addWidget(buttons);

    // About a hundred columns and forty lines, within the screen.
    const QFontMetrics metrics(FText->font());
    // The 60 pixels are added beyond the 100 columns. Example: an 8-pixel 'x' and 16-pixel lines
    // give 860 x 640, which a 1000 x 700 available area bounds to 860 x 630.
    QSize size(metrics.horizontalAdvance(QLatin1Char('x')) * 100 + 60, metrics.lineSpacing() * 40);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

void TTextWindow::SetText(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    FText->setPlainText(text);
}

QString TTextWindow::Text() const {
    return FText->toPlainText();
}

}  // namespace corvane
