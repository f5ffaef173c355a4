#pragma once
// A folder list box: the folder's ancestors from the root down, the folder itself, then its
// subfolders.  A double click (or Enter) opens the folder under the pointer.
#include <QListWidget>
class QComboBox;

namespace lumivex {

// Fills a drive list with driveList() and selects the drive that holds the folder (the longest
// matching root), without reporting a change.
void fillDriveList(QComboBox* drives, const QString& folder);

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Changes the folder; emits pathChanged when it differs.  A folder that cannot be read
    // leaves the list where it was and returns false.
    bool setPath(const QString& path);
    // Re-reads the subfolders of the current folder (after one was made).
    void refresh();

signals:
    void pathChanged(const QString& path);
    void rightButtonPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openItem(QListWidgetItem* item);
    QString path_;
};

} // namespace lumivex
