#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <vector>

namespace lumivex {
namespace {

// While a question is open it is the one thing on the screen to deal with: a progress window
// that stands there, or that would show itself meanwhile (a QProgressDialog does so by itself
// once its minimum duration has passed), steps aside for that time (a window-modal one would
// lie over the question and take its clicks) and comes back with the answer; and the hourglass
// pointer of a run is the arrow again over the question.
class QuestionInFront final : public QObject {
public:
    QuestionInFront()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible())
                hidden_.emplace_back(progress);
        for (const QPointer<QProgressDialog>& progress : hidden_)
            progress->hide();
        if (QApplication::overrideCursor()) {
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            arrow_ = true;
        }
        qApp->installEventFilter(this);
    }
    ~QuestionInFront() override
    {
        qApp->removeEventFilter(this);
        if (arrow_)
            QApplication::restoreOverrideCursor();
        for (const QPointer<QProgressDialog>& progress : hidden_)
            if (progress)
                progress->show();
    }
    QuestionInFront(const QuestionInFront&) = delete;
    QuestionInFront& operator=(const QuestionInFront&) = delete;

    // The window the question belongs to: the one asked for, else the active window, but never
    // a progress window that stepped aside (its own window instead).
    QWidget* owner(QWidget* asked) const
    {
        QWidget* w = asked ? asked : QApplication::activeWindow();
        for (const QPointer<QProgressDialog>& progress : hidden_)
            if (w && w == progress.data())
                return w->parentWidget() ? w->parentWidget()->window() : nullptr;
        return w;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* progress = qobject_cast<QProgressDialog*>(watched); progress && progress->isWindow()) {
                // Not from inside its own show: once that is done, while the question is open.
                QTimer::singleShot(0, this, [this, shown = QPointer<QProgressDialog>(progress)] {
                    if (shown && shown->isVisible()) {
                        hidden_.emplace_back(shown);
                        shown->hide();
                    }
                });
            }
        return false;
    }

private:
    std::vector<QPointer<QProgressDialog>> hidden_;
    bool arrow_ = false;
};

// A title bar holds the title in bold beside the frame's icon and buttons: the box is at least
// that wide, so the window manager need not shorten the title.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int width = fm.horizontalAdvance(box.windowTitle()) + 5 * (fm.height() + 8);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class QtDialogs final : public Dialogs {
public:
    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      QWidget* parent) override
    {
        const QuestionInFront front;
        QMessageBox box(front.owner(parent));
        box.setWindowTitle(title.isEmpty() ? programTitle() : title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("Ja"));
        if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("Nee"));
        if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Annuleren"));
        widenForTitle(box);
        const int answer = box.exec();
        if (answer == QMessageBox::Yes) return MsgAnswer::Yes;
        if (answer == QMessageBox::No) return MsgAnswer::No;
        if (answer == QMessageBox::Ok) return MsgAnswer::Ok;
        // Closed with Escape or the window's close button.
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok
             : buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }

    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 QWidget* parent) override
    {
        const QuestionInFront front;
        bool ok = false;
        QString t = QInputDialog::getText(front.owner(parent), title.isEmpty() ? programTitle() : title, prompt,
                                          QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return t;
    }

    QString chooseFolder(const QString& title, const QString& start, QWidget* parent) override
    {
        const QuestionInFront front;
        return QFileDialog::getExistingDirectory(front.owner(parent), title, start);
    }
};

QtDialogs realDialogs;
Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs() { return current ? *current : realDialogs; }
void setDialogs(Dialogs* d) { current = d; }
namespace {
QString& titleOfProgram()
{
    static QString title = QStringLiteral("Lumivex");
    return title;
}
} // namespace

QString programTitle() { return titleOfProgram(); }
void setProgramTitle(const QString& title) { titleOfProgram() = title; }

} // namespace lumivex
