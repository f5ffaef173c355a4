#pragma once
// "Afbeeldingen Verplaatsen": moves or copies a whole folder into another folder.
#include "controls/dialogbase.h"
#include "filetools/foldertransfer.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumivex {

namespace controls {
class VistaButton;
}

class CopyMap : public DialogBase {
    Q_OBJECT
public:
    explicit CopyMap(QWidget* parent = nullptr);

    QString SourceFolder;
    QString DestinationFolder;
    int OperationKind = 2;   // 1 move, 2 copy

    // ---- controls (objectName = the name used here) -----------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> Option1{};   // 1 move, 2 copy (index 0 unused)
    QGroupBox* Frame3 = nullptr;
    std::array<QCheckBox*, 5> Check1{};
    std::array<controls::VistaButton*, 2> Command1{};
    QLabel* Image1 = nullptr;
    controls::VistaButton* Command2 = nullptr;
    controls::VistaButton* Command3 = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void Option1_Click(int index);
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();

    // Carries out the transfer; 0 when it went through.
    int PerformShellAction(const QString& sSource, const QString& sDestination);
    int GetOperationFlags() const;

    // The engine (tests reach its system calls).
    FolderTransfer& transfer() { return transfer_; }
    // The result of the last transfer.
    const TransferResult& lastResult() const { return last_; }

    // While a transfer runs, Exit, Escape and the close box are refused (no close afterwards).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString ChooseFolder(const QString& title);
    FolderTransfer transfer_;
    TransferResult last_;
};

} // namespace lumivex
