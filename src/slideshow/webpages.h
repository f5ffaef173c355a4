#pragma once
// The picture lists and pages of the seven web slideshow templates, byte for byte: every line
// ends with CR LF except where a page ends without one.  Pure functions of the number of
// pictures n (named 0 to n - 1), the size texts and, for template 4, the flows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumivex::webslideshow {

// Lines joined with CR LF; the last line gets one only when lastLineEnd.
QByteArray joinLines(const std::vector<QByteArray>& lines, bool lastLineEnd = true);

// Template 1: Images.xml and the page that plays it at W x H.
QByteArray imageList1(int n);
QByteArray page1(const QString& widthText, const QString& heightText);

// Template 2: gallery.xml and its page; the page's largest picture is the width text.
QByteArray gallery2(int n);
QByteArray page2(const QString& widthText);

// Template 3: the header lines of top.html followed by the picture array and the closing lines.
QByteArray page3(const QStringList& header, int n);

// Template 4: the transition of each picture: "in" (false) or "out" (true).
// drawFlows4 reseeds the program's generator from the clock once and draws one flow a picture.
std::vector<bool> drawFlows4(int n);
// The direction of picture k: "right", "left", "up", "down", "center", then again.
const char* direction4(int k);
QByteArray gallery4(const std::vector<bool>& flowsOut);
QByteArray page4();

// Templates 5 to 7: Gallery.xml with a thumbnail block a picture, and the page.
QByteArray gallery5(int n);
QByteArray page5();
QByteArray gallery6(int n);
QByteArray page6();
QByteArray gallery7(int n);
QByteArray page7();

// The script beside a list, for a page opened from disk:
// lumivexList("<list name>", "<the list's text>"); + CR LF.  The text (UTF-8) goes in as a
// JavaScript string: "\", """, CR and LF as \\, \", \r and \n, every other character outside
// 0x20 to 0x7E as \uHHHH (UTF-16), so the script hands over exactly the list's text.
QByteArray listCompanion(const QString& listName, const QByteArray& text);

} // namespace lumivex::webslideshow
