#include "controls/dialogbase.h"

#include "controls/form.h"
#include "platform/busy.h"

#include <QCloseEvent>
#include <QFont>

namespace lumivex {

void setupWindow(QWidget* window, const QString& title, int widthTwips, int heightTwips, const QColor& background)
{
    if (!title.isNull())
        window->setWindowTitle(title);
    window->setFixedSize(widthTwips / 15, heightTwips / 15);
    if (background.isValid())
        setControlBackground(window, background);
}

void useArial8(QWidget* window)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    window->setFont(arial);
}

DialogBase::DialogBase(QWidget* parent, const QString& objectName) : QDialog(parent)
{
    setObjectName(objectName);
    setModal(true);
}

DialogBase::~DialogBase() = default;

void DialogBase::setupWindow(const QString& title, int widthTwips, int heightTwips, const QColor& background)
{
    lumivex::setupWindow(this, title, widthTwips, heightTwips, background);
}

void DialogBase::sizeTwips(int widthTwips, int heightTwips) { setFixedSize(widthTwips / 15, heightTwips / 15); }

void DialogBase::reject()
{
    if (running_) {
        closeAsked_ = true;   // the run ends first
        closeRequested();
        return;
    }
    QDialog::reject();
}

void DialogBase::closeEvent(QCloseEvent* e)
{
    if (running_) {
        closeAsked_ = true;
        closeRequested();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

DialogBase::Run::Run(DialogBase& window) : window_(&window), guard_(std::make_unique<BusyGuard>())
{
    if (!*guard_ || window.running_) {
        guard_.reset();
        return;
    }
    held_ = true;
    window.running_ = true;
    window.closeAsked_ = false;
}

DialogBase::Run::~Run() { end(); }

void DialogBase::Run::end()
{
    if (!held_)
        return;
    held_ = false;
    guard_.reset();
    if (!window_)
        return;
    window_->running_ = false;
    if (window_->closeAsked_) {
        window_->closeAsked_ = false;
        window_->QDialog::reject();
    }
}

} // namespace lumivex
