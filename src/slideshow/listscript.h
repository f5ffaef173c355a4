#pragma once
// The script companion of a list that a web page's player reads.  A page opened from the disk
// may not read its neighbour files through script, so beside every list goes `<list>.js`, one
// line that hands the list's text to the player:
//   lumivexList("<list name>", "<the list's text as a JavaScript string>");  + CR LF
// The player fetches the list and falls back to this script.
#include <QByteArray>
#include <QString>

namespace lumivex {

// The text as a JavaScript string literal without its quotes: "\", '"', CR and LF escaped as
// \\, \", \r and \n, every other character outside 0x20 to 0x7E as \uXXXX in upper-case hex (UTF-16
// units of the text read as UTF-8).
QByteArray javaScriptStringBody(const QByteArray& utf8);

// The companion's bytes for the list of that name.
QByteArray listScript(const QString& listName, const QByteArray& listText);

// Writes listPath + ".js" for the list's text through the atomic write path.
bool writeListScript(const QString& listPath, const QByteArray& listText, QString* error = nullptr);

} // namespace lumivex
