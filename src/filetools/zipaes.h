#pragma once
// The authentication code of a WinZip AES entry, checked here.
//
// A WinZip AES entry's data is a salt (8, 12 or 16 bytes for AES-128, -192 and -256), a 2-byte
// password verifier, the encrypted data and a 10-byte authentication code: the first 10 bytes of
// HMAC-SHA1 over the encrypted data, keyed with the authentication key that PBKDF2-HMAC-SHA1
// (1000 rounds) derives from the password and the salt.  An entry of version 2 (AE-2) stores no
// CRC, so that code is its only check; libzip 1.7 checks the CRC field of 0 all the same and
// fails every sound AE-2 entry with the error of a damaged one, so the unpacker checks the code
// itself and takes libzip's last error for what it is only when this check has passed.
#include "filetools/zipdirectory.h"

#include <QByteArray>

#include <cstdint>
#include <string_view>

namespace lumivex {

enum class AesCheck {
    Sound, // the code matches the encrypted data
    Damaged, // it does not, or the entry is too short to hold its salt, verifier and code
    WrongPassword, // the password verifier does not match
    Unreadable, // a read error, or not a WinZip AES entry
};

// Checks the authentication code of the WinZip AES entry e of the archive open on fd, reading
// its data in bounded pieces.
AesCheck checkAesAuthentication(int fd, const CentralEntry& e, std::string_view password);

// PBKDF2 with HMAC-SHA1: length bytes from the password and the salt in the given rounds.
QByteArray pbkdf2Sha1(const QByteArray& password, const QByteArray& salt, int rounds, int length);

} // namespace lumivex
