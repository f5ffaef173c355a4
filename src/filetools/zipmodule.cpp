#include "filetools/zipmodule.h"

#include "filetools/ziplibrary_libzip.h"
#include "platform/dialogs.h"
#include "platform/pump.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

namespace lumivex {
namespace {

QString messageText;
std::int16_t passwordDeclined = 0;
ZipLibrary* installedLibrary = nullptr;

// Up to max bytes of buffer, stopping before the first NUL.
QByteArray piece(const char* buffer, unsigned long count, unsigned long max)
{
    if (!buffer)
        return {};
    const unsigned long n = std::min(count, max);
    const void* nul = std::memchr(buffer, 0, n);
    return QByteArray(buffer, nul ? static_cast<const char*>(nul) - buffer : static_cast<qsizetype>(n));
}

std::optional<std::string> text(const QString& s) { return s.toStdString(); }

} // namespace

ZipLibrary& zipLibrary()
{
    if (installedLibrary)
        return *installedLibrary;
    static LibzipLibrary libzip;
    return libzip;
}

void setZipLibrary(ZipLibrary* library) { installedLibrary = library; }

QString DllMessageText() { return messageText; }
std::int16_t PasswordDeclined() { return passwordDeclined; }

std::int32_t ZipArchive(std::int16_t count, const QString& archive, const ZipNameList& names,
                        std::int16_t junkFolderNames, std::int16_t recurse, std::int16_t update,
                        std::int16_t freshen, const QString& rootFolder, std::int16_t encrypt,
                        std::int16_t systemAndHidden, std::int16_t noFolderEntries, std::int16_t verbose,
                        std::int16_t quiet, std::int16_t crlfToLf, std::int16_t lfToCrlf, std::int16_t grow,
                        std::int16_t forceShortNames, std::int16_t move, std::int16_t deleteEntries)
{
    messageText.clear();

    ZipCallbacks callbacks;
    callbacks.print = &ZipPrintCallback;
    callbacks.password = &ZipPasswordCallback;
    callbacks.comment = &ZipCommentCallback;

    ZipOptions o;
    o.encrypt = encrypt;
    o.systemAndHidden = systemAndHidden;
    o.noFolderEntries = noFolderEntries;
    o.verbose = verbose;
    o.quiet = quiet;
    o.crlfToLf = crlfToLf;
    o.lfToCrlf = lfToCrlf;
    o.junkFolderNames = junkFolderNames;
    o.recurse = recurse;
    o.grow = grow;
    o.forceShortNames = forceShortNames;
    o.move = move;
    o.deleteEntries = deleteEntries;
    o.update = update;
    o.freshen = freshen;
    o.level = 0;
    o.date.reset();
    // The root folder goes on as given: upper-casing it would name another folder here.
    o.rootFolder = text(rootFolder);

    ZipLibrary& lib = zipLibrary();
    lib.ZpInit(callbacks);
    lib.ZpSetOptions(o);
    return lib.ZpArchive(count, archive.toStdString(), names);
}

std::int32_t UnzipArchive(const QString& zipFile, const QString& extractDir, std::int16_t ExtractNewer,
                          std::int16_t SpaceToUnderScore, std::int16_t PromptOverwrite, std::int16_t MessageLevel,
                          std::int16_t WriteToStdOut, std::int16_t TestZip, std::int16_t ExtractList,
                          std::int16_t ExtractOnlyNewer, std::int16_t DisplayComment,
                          std::int16_t HonorDirectories, std::int16_t OverWriteFiles,
                          std::int16_t ConvertCRtoCRLF, std::int16_t Verbose, std::int16_t CaseSensitive,
                          std::int16_t Privilege)
{
    try {
        messageText.clear();
        passwordDeclined = 0;

        UnzipOptions o;
        o.ExtractOnlyNewer = ExtractOnlyNewer;
        o.SpaceToUnderScore = SpaceToUnderScore;
        o.PromptOverwrite = PromptOverwrite;
        o.MessageLevel = MessageLevel;
        o.WriteToStdOut = WriteToStdOut;
        o.TestZip = TestZip;
        o.ExtractList = ExtractList;
        o.ExtractNewer = ExtractNewer;
        o.DisplayComment = DisplayComment;
        o.HonorDirectories = HonorDirectories;
        o.OverWriteFiles = OverWriteFiles;
        o.ConvertCRtoCRLF = ConvertCRtoCRLF;
        o.Verbose = Verbose;
        o.CaseSensitive = CaseSensitive;
        o.Privilege = Privilege;
        o.zipFile = text(zipFile);
        o.extractDir = text(extractDir);

        UnzipCallbacks callbacks;
        callbacks.print = &UnzipPrintCallback;
        callbacks.replace = &UnzipReplaceCallback;
        callbacks.password = &UnzipPasswordCallback;
        callbacks.message = &UnzipMessageCallback;
        callbacks.service = &UnzipServiceCallback;

        UnzipVersionInfo version;
        const ZipNameList none{};

        ZipLibrary& lib = zipLibrary();
        lib.UzpVersion2(version);
        return lib.Wiz_SingleEntryUnzip(0, none, 0, none, o, callbacks);
    } catch (const ZipError& e) {
        throw ZipError(e.number, QStringLiteral("CodeModule::VBUnzip"), e.description);
    } catch (const std::exception& e) {
        throw ZipError(5, QStringLiteral("CodeModule::VBUnzip"), QString::fromLocal8Bit(e.what()));
    }
}

// ---- callbacks ------------------------------------------------------------------------------

int ZipPrintCallback(const char* buffer, unsigned long length)
{
    try {
        // Positions 0 to length inclusive, never beyond 4097 bytes.
        const unsigned long count = length >= 4097 ? 4097 : length + 1;
        messageText += QString::fromUtf8(piece(buffer, count, 4097));
    } catch (...) {
    }
    try {
        pumpMessages();
    } catch (...) {
    }
    return 0;
}

int ZipPasswordCallback(char*, int, const char*, const char*) { return 1; }

char* ZipCommentCallback(char* buffer) { return buffer; }

int UnzipPrintCallback(const char* buffer, unsigned long length)
{
    try {
        QString s = QString::fromUtf8(piece(buffer, length, 32801));
        if (s.startsWith(u'\n'))
            s = QStringLiteral("\r\n");
        messageText += s;
    } catch (...) {
    }
    return 0;
}

int UnzipReplaceCallback(const char* fileName)
{
    try {
        const QString name = QString::fromUtf8(piece(fileName, 256, 256));
        const MsgAnswer a = dialogs().message(QStringLiteral("Overwrite ") + name + u'?', MsgButtons::YesNoCancel,
                                              MsgIcon::Warning, QStringLiteral("VBUnZip32 - File Already Exists!"),
                                              QApplication::activeWindow());
        if (a == MsgAnswer::No)
            return kReplaceNo;
        if (a == MsgAnswer::Cancel)
            return kReplaceNone;
    } catch (...) {
    }
    return kReplaceYes;
}

int UnzipPasswordCallback(char* buffer, int size, const char* /*prompt*/, const char* /*name*/)
{
    try {
        if (passwordDeclined == 1)
            return 1;
        const std::optional<QString> answer =
            dialogs().input(QStringLiteral("Please Enter The Password!"), {}, {}, QApplication::activeWindow());
        if (!answer || answer->isEmpty()) {
            passwordDeclined = 1;
            return 1;
        }
        if (!buffer || size <= 0)
            return 1;
        const int room = std::min(size, 257);
        std::memset(buffer, 0, static_cast<size_t>(room));
        // At most room - 1 bytes, cut before a character that would not fit whole.
        const QByteArray bytes = answer->toUtf8();
        int n = 0;
        while (n < bytes.size()) {
            int len = 1;
            const auto lead = static_cast<unsigned char>(bytes[n]);
            if (lead >= 0xF0) len = 4;
            else if (lead >= 0xE0) len = 3;
            else if (lead >= 0xC0) len = 2;
            if (n + len > room - 1 || n + len > bytes.size())
                break;
            n += len;
        }
        std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
        return 0;
    } catch (...) {
    }
    return 1;
}

void UnzipMessageCallback(std::uint64_t, std::uint64_t, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                          char, const char*, const char*, unsigned long, char)
{
}

int UnzipServiceCallback(const char*, std::uint64_t) { return 0; }

} // namespace lumivex
