// The dialog's layout in every style this machine's Qt offers, at the dialog's own font size and
// at a larger one: on every page no control overlaps another, each control of a group box lies
// inside the room the style leaves inside the box's frame and below its caption, every control
// lies inside the dialog, no label's text is cut off, and buttons side by side keep a gap. Each page is kept as a picture in
// the build tree (artefacts/dialog-STYLE-SIZE-PAGE.png) for a person to look at.

#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>

#include "FormOptionsFixture.h"
#include "dialog/PageControl.h"

namespace corvane {
namespace {

// The widgets whose children are the form's own controls (and not the inner parts of a control).
bool Container(const QWidget& widget) {
    return qobject_cast<const QDialog*>(&widget) || qobject_cast<const QGroupBox*>(&widget) ||
           qobject_cast<const QTabWidget*>(&widget) ||
           qobject_cast<const QStackedWidget*>(&widget) ||
           widget.metaObject() == &QWidget::staticMetaObject;
}

bool FormControl(const QWidget& widget) {
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith("qt_");
}

std::string Name(const QWidget& widget) {
    return widget.objectName().toStdString();
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class DialogLayout : public FormOptions {
  protected:
    void SetUp() override {
        FormOptions::SetUp();
        FStyle = QApplication::style()->name();
    }
    void TearDown() override {
        FormOptions::TearDown();
        QApplication::setStyle(FStyle);
    }

    // Checks the controls that are children of the container, and those below them.
    void CheckContainer(QWidget& container, QWidget& dialog) {
        std::vector<QWidget*> controls;
        for (QObject* child : container.children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !widget->isVisibleTo(&dialog)) continue;
            if (FormControl(*widget)) controls.push_back(widget);
            if (Container(*widget)) CheckContainer(*widget, dialog);
        }
        for (QWidget* control : controls) {
            const QRect inDialog(control->mapTo(&dialog, QPoint(0, 0)), control->size());
            EXPECT_TRUE(dialog.rect().contains(inDialog))
                << Name(*control) << " at " << Describe(inDialog) << " leaves the dialog";
            if (auto* box = qobject_cast<QGroupBox*>(&container)) {
                EXPECT_TRUE(box->contentsRect().contains(control->geometry()))
                    << Name(*control) << " at " << Describe(control->geometry())
                    << " crosses the frame or caption of " << Name(*box) << ", whose room is "
                    << Describe(box->contentsRect());
            }
        }
        // Text is not cut off.
        for (QWidget* control : controls) {
            auto* label = qobject_cast<QLabel*>(control);
            if (!label || label->text().isEmpty() || !label->pixmap().isNull()) continue;
            const QFontMetrics metrics = label->fontMetrics();
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << Name(*label);
                continue;
            }
            EXPECT_GE(label->height(), metrics.height()) << Name(*label);
            for (const QString& line : label->text().remove('&').split('\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
                    << Name(*label) << ": " << line.toStdString();
        }
        for (size_t a = 0; a < controls.size(); ++a)
            for (size_t b = a + 1; b < controls.size(); ++b) {
                const QWidget& first = *controls[a];
                const QWidget& second = *controls[b];
                // The preview stands on the monitor drawing's screen.
                if (Name(first) == "Image1" && Name(second) == "Player") {
                    EXPECT_TRUE(first.geometry().contains(second.geometry()));
                    continue;
                }
                EXPECT_FALSE(first.geometry().intersects(second.geometry()))
                    << Name(first) << " at " << Describe(first.geometry()) << " overlaps "
                    << Name(second) << " at " << Describe(second.geometry());
            }
    }

    void KeepPicture(QWidget& dialog, const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(CORVANE_BINARY_DIR) / "artefacts";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString((folder / name).string())));
    }

    QString FStyle;
};

TEST_F(DialogLayout, NothingOverlapsInAnyStyleAtEitherFontSize) {
    for (int i = 0; i < 4; ++i) WritePicture(PictureName(i), i);
    WriteConfig(InstalledSettings);
    StartUp();
    const QStringList styles = QStyleFactory::keys();
    EXPECT_TRUE(styles.contains("Fusion"));
    EXPECT_TRUE(styles.contains("Windows"));
    for (const QString& style : styles) {
        QApplication::setStyle(style);
        for (const int points : {0, 10}) {
            const std::string size = points ? std::to_string(points) + "pt" : "own";
            SCOPED_TRACE(style.toStdString() + " at " + size);
            TfrmOptions& form = Open();
            if (points) {
                QFont font = form.font();
                font.setPointSize(points);
                form.setFont(font);
            }
            EXPECT_EQ(form.size(), QSize(661, 432));
            auto& pages = Control<TPageControl>("pcOpt");
            for (int page = 0; page < pages.count(); ++page) {
                if (!pages.isTabVisible(page)) continue;
                pages.setCurrentIndex(page);
                QCoreApplication::processEvents();
                SCOPED_TRACE(pages.tabText(page).toStdString());
                CheckContainer(form, form);
                KeepPicture(form, "dialog-" + style.toLower().toStdString() + "-" + size + "-" +
                                      pages.tabText(page).toLower().toStdString() + ".png");
            }
            // Buttons side by side keep a gap.
            const QRect help = Control<QPushButton>("Button14").geometry();
            const QRect defaults = Control<QPushButton>("Button15").geometry();
            const QRect ok = Control<QPushButton>("btnOk").geometry();
            const QRect cancel = Control<QPushButton>("Button13").geometry();
            EXPECT_GE(defaults.left() - help.right() - 1, 4);
            EXPECT_GE(cancel.left() - ok.right() - 1, 4);
            FForm.reset();
        }
    }
}

}  // namespace
}  // namespace corvane
