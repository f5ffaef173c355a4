#include "filetools/zipaes.h"

#include "filetools/zipbytes.h"

#include <QMessageAuthenticationCode>

#include <algorithm>
#include <vector>

namespace lumivex {
namespace {

constexpr int kRounds = 1000;
constexpr std::uint64_t kVerifierLength = 2;
constexpr std::uint64_t kCodeLength = 10;

// The AES key length in bytes; 0 for anything else.
int keyLength(std::uint16_t encryption)
{
    switch (encryption) {
    case ZIP_EM_AES_128:
        return 16;
    case ZIP_EM_AES_192:
        return 24;
    case ZIP_EM_AES_256:
        return 32;
    default:
        return 0;
    }
}

} // namespace

QByteArray pbkdf2Sha1(const QByteArray& password, const QByteArray& salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, password);
    QByteArray out;
    for (std::uint32_t block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        out += t;
    }
    out.truncate(length);
    return out;
}

AesCheck checkAesAuthentication(int fd, const CentralEntry& e, std::string_view password)
{
    const int keyBytes = keyLength(e.encryption);
    if (keyBytes == 0)
        return AesCheck::Unreadable;
    const std::uint64_t saltLength = static_cast<std::uint64_t>(keyBytes) / 2;
    if (e.compressedSize < saltLength + kVerifierLength + kCodeLength)
        return AesCheck::Damaged;
    const std::uint64_t data = e.local + e.localLength;

    unsigned char head[16 + kVerifierLength];
    if (!readAt(fd, data, head, saltLength + kVerifierLength))
        return AesCheck::Unreadable;
    const QByteArray keys =
        pbkdf2Sha1(QByteArray(password.data(), static_cast<qsizetype>(password.size())),
                   QByteArray(reinterpret_cast<const char*>(head), static_cast<qsizetype>(saltLength)), kRounds,
                   2 * keyBytes + static_cast<int>(kVerifierLength));
    if (keys.right(kVerifierLength) != QByteArray(reinterpret_cast<const char*>(head + saltLength), kVerifierLength))
        return AesCheck::WrongPassword;

    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, keys.mid(keyBytes, keyBytes));
    std::uint64_t at = data + saltLength + kVerifierLength;
    const std::uint64_t codeAt = data + e.compressedSize - kCodeLength;
    std::vector<char> buffer(std::min<std::uint64_t>(codeAt - at, 1u << 18));
    while (at < codeAt) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), codeAt - at));
        if (!readAt(fd, at, buffer.data(), n))
            return AesCheck::Unreadable;
        mac.addData(buffer.data(), static_cast<qsizetype>(n));
        at += n;
    }
    char code[kCodeLength];
    if (!readAt(fd, codeAt, code, kCodeLength))
        return AesCheck::Unreadable;
    const QByteArray expected = mac.result();
    unsigned char differ = 0;
    for (std::uint64_t i = 0; i < kCodeLength; ++i)
        differ |= static_cast<unsigned char>(expected[static_cast<qsizetype>(i)] ^ code[i]);
    return differ == 0 ? AesCheck::Sound : AesCheck::Damaged;
}

} // namespace lumivex
