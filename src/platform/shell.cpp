#include "platform/shell.h"

#include "platform/dialogs.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace lumivex {
namespace {

void reportOpenFailure(QWidget* owner, const QString& fileOrUrl)
{
    dialogs().message(openFailureText(fileOrUrl), MsgButtons::Ok, MsgIcon::Warning, {}, owner);
}

// What the opener is given: a web address as it is, a file as its absolute path.
QString openerArgument(const QString& fileOrUrl)
{
    const QUrl url = QUrl::fromUserInput(fileOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

// Opens with the desktop's opener, xdg-open, as a process of its own.  It usually ends as soon
// as it has handed the file over, but it may also wait for the program it starts, so its end
// is watched from the event loop: an opener that ends with an error tells the user then.
class RealShell final : public Shell {
public:
    bool open(const QString& fileOrUrl) override { return openFor(nullptr, fileOrUrl); }
    bool openFor(QWidget* owner, const QString& fileOrUrl) override
    {
        const QString opener = findProgram({QStringLiteral("xdg-open")});
        if (opener.isEmpty())
            return false;
        // Not owned by a window: it lives until the opener has ended, also when the window
        // closes first, and is left running when the program ends.
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({openerArgument(fileOrUrl)});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        const QPointer<QWidget> window(owner);
        QObject::connect(process, &QProcess::finished, process,
                         [process, window, fileOrUrl](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status != QProcess::NormalExit || exitCode != 0)
                                 reportOpenFailure(window, fileOrUrl);
                         });
        process->start();
        if (!process->waitForStarted(5000)) {
            delete process;
            return false;
        }
        return true;
    }
    bool start(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

RealShell realShell;
Shell* current = nullptr;

QString permissionsText(const QFileInfo& fi)
{
    const auto p = fi.permissions();
    QString s;
    s += (p & QFile::ReadOwner) ? u'r' : u'-';
    s += (p & QFile::WriteOwner) ? u'w' : u'-';
    s += (p & QFile::ExeOwner) ? u'x' : u'-';
    s += (p & QFile::ReadGroup) ? u'r' : u'-';
    s += (p & QFile::WriteGroup) ? u'w' : u'-';
    s += (p & QFile::ExeGroup) ? u'x' : u'-';
    s += (p & QFile::ReadOther) ? u'r' : u'-';
    s += (p & QFile::WriteOther) ? u'w' : u'-';
    s += (p & QFile::ExeOther) ? u'x' : u'-';
    return s;
}

} // namespace

Shell& shell() { return current ? *current : realShell; }
void setShell(Shell* s) { current = s; }

namespace {
bool startsProgram(const QFileInfo& fi) { return fi.isFile() && fi.isExecutable() && fi.suffix().isEmpty(); }
bool isWebAddress(const QString& s)
{
    return s.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}
} // namespace

bool openWithShell(QWidget* owner, const QString& file)
{
    QFileInfo fi(file);
    const bool ok = startsProgram(fi) ? shell().start(fi.absoluteFilePath(), {QStringLiteral("1")})
                                      : shell().openFor(owner, file);
    if (!ok)
        reportOpenFailure(owner, file);
    return ok;
}

QString openFailureText(const QString& fileOrUrl)
{
    if (isWebAddress(fileOrUrl))
        return QStringLiteral("De pagina %1 kan niet worden geopend.\r\nEr is geen webbrowser ingesteld of "
                              "gevonden.")
            .arg(fileOrUrl);
    const QFileInfo fi(fileOrUrl);
    if (startsProgram(fi))
        return QStringLiteral("Het programma %1 kan niet worden gestart.").arg(QDir::toNativeSeparators(fileOrUrl));
    return QStringLiteral("Het bestand %1 kan niet worden geopend.\r\nEr is geen programma ingesteld of gevonden "
                          "dat dit soort bestanden opent.")
        .arg(QDir::toNativeSeparators(fileOrUrl));
}

bool showFileProperties(const QString& path, QWidget* owner)
{
    QFileInfo fi(path);
    if (!fi.exists())
        return false;
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("Eigenschappen"));
    dlg.setWindowTitle(QStringLiteral("Eigenschappen van ") + fi.fileName());
    auto* form = new QFormLayout;
    QLocale loc;
    form->addRow(QStringLiteral("Naam:"), new QLabel(fi.fileName()));
    form->addRow(QStringLiteral("Map:"), new QLabel(QDir::toNativeSeparators(fi.absolutePath())));
    form->addRow(QStringLiteral("Grootte:"), new QLabel(groupDigits(fi.size()) + QStringLiteral(" bytes")));
    form->addRow(QStringLiteral("Gemaakt:"), new QLabel(loc.toString(fi.birthTime().isValid() ? fi.birthTime() : fi.metadataChangeTime(), QLocale::LongFormat)));
    form->addRow(QStringLiteral("Gewijzigd:"), new QLabel(loc.toString(fi.lastModified(), QLocale::LongFormat)));
    form->addRow(QStringLiteral("Geopend:"), new QLabel(loc.toString(fi.lastRead(), QLocale::LongFormat)));
    form->addRow(QStringLiteral("Rechten:"), new QLabel(permissionsText(fi)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dlg.exec();
    return true;
}

QString findProgram(const QStringList& candidates)
{
    for (const QString& c : candidates) {
        const QString p = QStandardPaths::findExecutable(c);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

} // namespace lumivex
