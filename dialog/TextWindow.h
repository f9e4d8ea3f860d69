#pragma once
// A plain window that shows a text file as it stands, for reading only, with a button to close it.
// The settings dialog shows its help in one when the desktop cannot open the file.

#include <QDialog>

class QPlainTextEdit;

namespace corvane {

class TTextWindow : public QDialog {
    Q_OBJECT

  public:
    explicit TTextWindow(QWidget* parent = nullptr);

    // Shows the text with the window's caption.
    void SetText(const QString& caption, const QString& text);
    QString Text() const;

  private:
    QPlainTextEdit* FText;
};

}  // namespace corvane
