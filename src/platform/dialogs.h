#pragma once
// Message and input boxes.  Everything asks through dialogs(); tests install their own answers.
#include <QString>
#include <optional>

class QWidget;

namespace lumivex {

// The buttons and answers of a message box, as the windows ask them.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box; without a title it carries the program's title.
    virtual MsgAnswer message(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None, const QString& title = {},
                              QWidget* parent = nullptr) = 0;
    // An input box: the typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {},
                                         QWidget* parent = nullptr) = 0;
    // The folder chooser: the chosen folder, or "" when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& start = {},
                                 QWidget* parent = nullptr) = 0;
};

Dialogs& dialogs();
void setDialogs(Dialogs* d);   // nullptr restores the real dialogs

// The running program's name ("Lumivex", "Resize", "Neon", "Slideshow"): the title of
// message boxes without one of their own.  Each program's main sets it first.
QString programTitle();
void setProgramTitle(const QString& title);

// Shorthand for the common case.
inline void showMessage(const QString& text, MsgIcon icon = MsgIcon::None, QWidget* parent = nullptr)
{
    dialogs().message(text, MsgButtons::Ok, icon, {}, parent);
}

} // namespace lumivex
