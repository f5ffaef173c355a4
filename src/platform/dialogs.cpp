#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace lumivex {
namespace {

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
        QMessageBox box(parent ? parent : QApplication::activeWindow());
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
        bool ok = false;
        QString t = QInputDialog::getText(parent ? parent : QApplication::activeWindow(),
                                          title.isEmpty() ? programTitle() : title, prompt,
                                          QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return t;
    }

    QString chooseFolder(const QString& title, const QString& start, QWidget* parent) override
    {
        return QFileDialog::getExistingDirectory(parent ? parent : QApplication::activeWindow(), title, start);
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
