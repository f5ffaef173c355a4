#include "slideshow/webpages.h"

#include "slideshow/listscript.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "slideshow/weblinks.h"

#include <QDateTime>
#include <QTime>

namespace lumivex::webslideshow {
namespace {

using Lines = std::vector<QByteArray>;

QByteArray num(int v) { return QByteArray::number(v); }

void append(Lines& out, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        out.emplace_back(l);
}

// Lines 1 to 11 of the pages of templates 1 and 2.
void headBlock(Lines& out)
{
    append(out, {
        "<html>",
        "<head>",
        "<title>Lumivex Slideshow</title>",
        "",
        "<SCRIPT LANGUAGE=\"JavaScript\">",
        "<!--",
        "  self.moveTo(0,0)",
        "  self.resizeTo(screen.availWidth,screen.availHeight)",
        "//-->",
        "</SCRIPT>",
        "",
    });
}

// The seven lines of one picture of templates 5 to 7.
void photoBlock(Lines& out, int k)
{
    out.push_back("<photo>");
    out.push_back("  <thumbnail>Thumbnail-" + num(k) + ".jpg</thumbnail>");
    out.push_back("  <filename>Foto-" + num(k) + ".jpg</filename>");
    out.push_back("  <tooltip>Foto " + num(k + 1) + "</tooltip>");
    out.push_back("  <description><![CDATA[<p class=\"subtitle\">Omschrijving foto " + num(k + 1)
                  + "</p><p><a href=\"" + weblinks::kMakerSite + "\" target=\"_parent\">" + weblinks::kMakerHost
                  + "</a>, voor meer gratis software.]]></description>");
    out.push_back("</photo>");
    out.push_back("");
}

QByteArray makerLink(const char* indent)
{
    return QByteArray(indent) + "<a href=\"" + weblinks::kMakerSite + "\" target=\"_blank\">Meer software op "
           + weblinks::kMakerHost + "</a>";
}

} // namespace

QByteArray joinLines(const Lines& lines, bool lastLineEnd)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QByteArray& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (lastLineEnd || i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

// ---- template 1 ---------------------------------------------------------------------------

QByteArray imageList1(int n)
{
    Lines l;
    l.push_back("<gallery timer=\"5\" order=\"sequential\" looping=\"yes\" fadetime=\"5\">");
    for (int k = 0; k < n; ++k)
        l.push_back("  <image path=\"images/Foto-" + num(k) + ".jpg\" />");
    l.push_back("</gallery>");
    return joinLines(l);
}

QByteArray page1(const QString& widthText, const QString& heightText)
{
    const QByteArray w = widthText.toUtf8();
    const QByteArray h = heightText.toUtf8();
    Lines l;
    headBlock(l);
    // The one line the page gains: our player, which reads Images.xml.
    l.push_back("<script type=\"text/javascript\" src=\"slideshow.js\"></script>");
    append(l, {
        "</HEAD>",
        "<BODY bgcolor=\"#000000\">",
        "",
        "<table border=\"0\" width=\"100%\" height=\"100%\">",
        "<tr>",
        "  <td valign=\"center\" align=\"center\">",
        "",
        "    <table border=\"1\" cellpadding=\"1\" cellspacing=\"0\"><tr><td>",
    });
    l.push_back("    <object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" width=\"" + w + "\" height=\"" + h
                + "\" codebase=\"" + weblinks::kPluginCab + "\" id=\"slideshow\" align=\"middle\">");
    append(l, {
        "      <param name=\"allowScriptAccess\" value=\"sameDomain\" />",
        "      <param name=\"movie\" value=\"slideshow.swf\" />",
        "      <param name=\"quality\" value=\"high\" />",
        "      <param name=\"bgcolor\" value=\"#000000\" />",
    });
    l.push_back("      <embed src=\"slideshow.swf\" quality=\"high\" bgcolor=\"#000000\" width=\"" + w + "\" height=\""
                + h + "\" name=\"slideshow\" align=\"middle\" allowScriptAccess=\"sameDomain\" "
                  "type=\"application/x-shockwave-flash\" pluginspage=\"" + weblinks::kPluginPage + "\" />");
    append(l, {
        "    </object>",
        "    </td></tr></table>",
        "",
        "  </td>",
        "</tr>",
        "</table>",
        "</BODY>",
        "</HTML>",
    });
    return joinLines(l);
}

// ---- template 2 ---------------------------------------------------------------------------

QByteArray gallery2(int n)
{
    Lines l;
    l.push_back("<tiltviewergallery>");
    l.push_back("  <photos>");
    for (int k = 0; k < n; ++k)
        l.push_back("    <photo imageurl=\"images/foto-" + num(k) + ".jpg\" linkurl=\"\"><title>Foto " + num(k + 1)
                    + "</title><description>-</description></photo>");
    l.push_back("  </photos>");
    l.push_back("</tiltviewergallery>");
    return joinLines(l);
}

QByteArray page2(const QString& widthText)
{
    Lines l;
    headBlock(l);
    append(l, {
        "<script type=\"text/javascript\" src=\"swfobject.js\"></script>",
        "",
        "<style type=\"text/css\"> ",
        "  html {",
        "    height: 100%;",
        "    overflow: hidden;",
        "  }",
        "  #flashcontent {",
        "    height: 100%;",
        "  }",
        "  body {",
        "    height: 100%;",
        "    margin: 0;",
        "    padding: 0;",
        "    background-color: #000000;",
        "    color:#ffffff;",
        "    font-family:sans-serif;",
        "    font-size:40;",
        "  }",
        "  a {",
        "    color:#cccccc;",
        "  }",
        "</style>",
        "",
        "</head>",
        "<body>",
    });
    l.push_back(QByteArray("<div id=\"flashcontent\">TiltViewer requires JavaScript and the latest Flash player. "
                           "<a href=\"") + weblinks::kPluginPage + "/\">Get Flash here.</a></div>");
    append(l, {
        "<script type=\"text/javascript\">",
        "",
        "    var fo = new SWFObject(\"TiltViewer.swf\",\"viewer\",\"100%\",\"100%\",\"9.0.28\",\"#000000\");",
        "",
        "    // TILTVIEWER CONFIGURATION OPTIONS",
        "    // To use an option, uncomment it by removing the \"//\" at the start of the line",
        "    // For a description of config options, go to: ",
    });
    l.push_back(QByteArray("    // ") + weblinks::kViewerNotes);
    append(l, {
        "",
        "    // FLICKR GALLERY OPTIONS",
        "    // To use images from Flickr, uncomment this block",
        "    //fo.addVariable(\"useFlickr\", \"true\");",
    });
    l.push_back(QByteArray("    //fo.addVariable(\"user_id\", \"") + weblinks::kPhotoSiteUser + "\");");
    append(l, {
        "    //fo.addVariable(\"tags\", \"jump,smile\");",
        "    //fo.addVariable(\"tag_mode\", \"all\");",
        "    //fo.addVariable(\"showTakenByText\", \"true\");",
        "",
        "    // XML GALLERY OPTIONS",
        "    // To use local images defined in an XML document, use this block",
        "    fo.addVariable(\"useFlickr\", \"false\");",
        "    fo.addVariable(\"xmlURL\", \"gallery.xml\");",
    });
    l.push_back("    fo.addVariable(\"maxJPGSize\",\"" + widthText.toUtf8() + "\");");
    append(l, {
        "",
        "    //GENERAL OPTIONS",
        "    fo.addVariable(\"useReloadButton\", \"false\");",
        "    fo.addVariable(\"columns\", \"5\");",
        "    fo.addVariable(\"rows\", \"4\");",
        "    //fo.addVariable(\"showFlipButton\", \"true\");",
        "    //fo.addVariable(\"showLinkButton\", \"true\");",
        "    //fo.addVariable(\"linkLabel\", \"View image info\");",
        "    fo.addVariable(\"frameColor\", \"0xBBBB00\");",
        "    fo.addVariable(\"backColor\", \"0x008181\");",
        "    //fo.addVariable(\"bkgndInnerColor\", \"0xFF00FF\");",
        "    //fo.addVariable(\"bkgndOuterColor\", \"0x0000FF\");",
        "    fo.addVariable(\"langGoFull\", \"Go Fullscreen\");",
        "    fo.addVariable(\"langExitFull\", \"Exit Fullscreen\");",
        "    //fo.addVariable(\"langAbout\", \"About\"); ",
        "",
        "    // END TILTVIEWER CONFIGURATION OPTIONS",
        "",
        "    fo.addParam(\"allowFullScreen\",\"true\");",
        "    fo.write(\"flashcontent\");",
        "",
        "</script>",
        "</body>",
        "</html>",
    });
    return joinLines(l, false);
}

// ---- template 3 ---------------------------------------------------------------------------

QByteArray page3(const QStringList& header, int n)
{
    Lines l;
    l.reserve(static_cast<std::size_t>(header.size() + n + 8));
    for (const QString& line : header)
        l.push_back(line.toUtf8());
    l.push_back("");
    for (int k = 0; k < n; ++k)
        l.push_back("          {src: 'foto-" + num(k) + ".jpg'},");
    append(l, {
        "",
        "        ]",
        "    );",
        "}, 500);",
        "</script>",
        "</body>",
        "</html>",
    });
    return joinLines(l);
}

// ---- template 4 ---------------------------------------------------------------------------

std::vector<bool> drawFlows4(int n)
{
    random::reseed(static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay()));
    std::vector<bool> flows;
    flows.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k) {
        const int r = static_cast<int>(2.0f * random::next()) + 1;   // 1 or 2
        flows.push_back(r == 2);
    }
    return flows;
}

const char* direction4(int k)
{
    static const char* const kDirections[5] = {"right", "left", "up", "down", "center"};
    return kDirections[k % 5];
}

QByteArray gallery4(const std::vector<bool>& flowsOut)
{
    Lines l;
    append(l, {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<photos>",
        "",
        "<config",
        "     hover_effect=\"false\"",
        "     auto_play=\"false\"",
        "     auto_play_duration=\"2.4\"",
        "     grid_row=\"4\"",
        "     grid_column=\"4\"",
        "     tween_duration=\"0.8\"",
        "     tween_delay=\"0.04\">",
        "</config>",
        "",
    });
    for (std::size_t i = 0; i < flowsOut.size(); ++i) {
        const int k = static_cast<int>(i);
        l.push_back("     <photo>");
        l.push_back("          <filename>Images/foto-" + num(k) + ".jpg</filename>");
        l.push_back("          <url>-</url> ");
        l.push_back("          <target>_parent</target>");
        l.push_back(QByteArray("          <transition flow=\"") + (flowsOut[i] ? "out" : "in") + "\" direction=\""
                    + direction4(k) + "\"></transition>");
        l.push_back("     </photo>");
        l.push_back("");
    }
    l.push_back("</photos>");
    return joinLines(l);
}

QByteArray page4()
{
    Lines l;
    append(l, {
        "<html>",
        "<head>",
        "<title>Lumivex Slideshow</title>",
        "",
        "<style type=\"text/css\">",
        "<!--",
        "   body {",
        "      margin: 0 0 0 0;",
        "      padding: 0 0 0 0;",
        "      color: #FFFFFF;",
        "      background-color: #333333;",
        "      font-family: Arial, Helvetica, sans-serif;",
        "      font-size: 12px;",
        "   }",
        "   a:link, a:visited {color: #FFFFFF; text-decoration: none;}",
        "   a:hover {color: #99FF00;}",
        "",
        "   h2 {",
        "      font-size: 26px;",
        "      font-weight: normal;",
        "   }",
        "",
        "   .flashmo_box {",
        "      margin: 20px auto;",
        "      width: 900px;",
        "      padding: 0px 20px;",
        "      background: #222222;",
        "      border: 1px solid #666666;",
        "      font-size: 13px;",
        "   }",
        "   .flashmo_variable {color: #FFFF33;}",
        "-->",
        "</style>",
        "",
        "<script type=\"text/javascript\" src=\"swfobject4.js\"></script>",
        "<script type=\"text/javascript\">",
        "    var flashvars = {};",
        "    flashvars.xml_file = \"Gallery.xml\";",
        "    var params = {};",
        "    params.wmode = \"transparent\";",
        "    var attributes = {};",
        "    attributes.id = \"slider\";",
        "    swfobject.embedSWF(\"fotoalbum.swf\", \"flashmo_slider\", \"600\", \"430\", \"9.0.0\", false, flashvars, "
        "params, attributes);",
        "</script>",
        "",
        "</head>",
        "<body>",
        "",
        "<div align=\"center\"><br><br>",
        "  <div id=\"flashmo_slider\">",
    });
    l.push_back(makerLink("    "));
    append(l, {
        "  </div>",
        "</div>",
        "</body>",
        "</html>",
    });
    return joinLines(l, false);
}

// ---- template 5 ---------------------------------------------------------------------------

QByteArray gallery5(int n)
{
    Lines l;
    append(l, {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<photos>",
        "",
        "<config",
        "   show_tooltip=\"true\"",
        "   follow_mouse=\"false\"",
        "   drag_vertical=\"false\"",
        "   scroll_speed=\"2\"",
        "   fullscreen_button=\"true\"",
        "   folder=\"Images/\"",
        "   css_file=\"Slideshow5.css\"",
        "   tween_duration=\"0.6\"",
        "   grid_auto_align=\"true\"",
        "   grid_row=\"4\"",
        "   grid_column=\"6\"",
        "   horizontal_spacing=\"10\"",
        "   vertical_spacing=\"10\"",
        "   thumbnail_max_width=\"100\"",
        "   thumbnail_max_height=\"100\"",
        "   thumbnail_border_size=\"3\"",
        "   thumbnail_border_color=\"0xAAAAAA\"",
        "   photo_border_size=\"5\"",
        "   photo_border_color=\"0xAAAAAA\">",
        "</config>",
        "",
    });
    for (int k = 0; k < n; ++k)
        photoBlock(l, k);
    l.push_back("</photos>");
    return joinLines(l);
}

QByteArray page5()
{
    Lines l;
    append(l, {
        "<html>",
        "<head>",
        "<title>Lumivex Slideshow</title>",
        "",
        "<style type=\"text/css\" media=\"screen\">",
        "  html, body, #flashmo_carousel",
        "  {height:100%;}",
        "  body",
        "  {margin:0; padding:0; overflow:hidden;}",
        "</style>",
        "<script type=\"text/javascript\" src=\"Swfobject5.js\"></script>",
        "<script type=\"text/javascript\">",
        "  var flashvars = {};",
        "  flashvars.xml_file = \"Gallery.xml\";",
        "  var params = {};",
        "  params.allowfullscreen = true;",
        "  var attributes = {};",
        "  swfobject.embedSWF(\"Slideshow5.swf\", \"flashmo_gallery\", \"100%\", \"100%\", \"9.0.0\", false, flashvars, "
        "params, attributes);",
        "</script>",
        "",
        "</head>",
        "<body>",
        "",
        "<div id=\"flashmo_gallery\">",
        "  <div id=\"alternative_content\">",
    });
    l.push_back(makerLink("    "));
    append(l, {
        "  </div>",
        "</div>",
        "</body>",
        "</html>",
    });
    return joinLines(l, false);
}

// ---- template 6 ---------------------------------------------------------------------------

QByteArray gallery6(int n)
{
    Lines l;
    append(l, {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<photos>",
        "<config",
        "   folder=\"Images/\"",
        "   enable_fullscreen=\"true\"",
        "   galaxy_background=\"true\"",
        "   show_tooltip=\"true\"",
        "   radius=\"600\"",
        "   default_zoom=\"5\"",
        "",
        "   thumbnail_width=\"100\"",
        "   thumbnail_height=\"100\"",
        "   thumbnail_back_alpha=\"0.25\"",
        "   photo_border_size=\"5\"",
        "   photo_border_color=\"#FFFFFF\"",
        "",
        "   close_button=\"true\"",
        "   previous_button=\"true\"",
        "   next_button=\"true\"",
        "   description=\"true\"",
        "   description_bg_color=\"#000000\"",
        "   description_bg_alpha=\"0.6\"",
        "   css_file=\"Slideshow6.css\"",
        "   tween_duration=\"0.5\">",
        "</config>",
        "",
    });
    for (int k = 0; k < n; ++k)
        photoBlock(l, k);
    l.push_back("</photos>");
    return joinLines(l);
}

QByteArray page6()
{
    Lines l;
    append(l, {
        "<html>",
        "<head>",
        "<title>Lumivex Slideshow</title>",
        "",
        "<style type=\"text/css\" media=\"screen\">",
        "   html, body, #flashmo_carousel",
        "   { height:100%; }",
        "   body",
        "   { margin:0; padding:0; overflow:hidden; background-color: #000000; }",
        "</style>",
        "<script type=\"text/javascript\" src=\"swfobject6.js\"></script>",
        "<script type=\"text/javascript\">",
        "   var flashvars = {};",
        "   flashvars.xml_file = \"Gallery.xml\";",
        "   var params = {};",
        "   params.allowfullscreen = true;",
        "   var attributes = {};",
        "   swfobject.embedSWF(\"Slideshow6.swf\", \"flashmo_gallery\", \"100%\", \"100%\", \"9.0.0\", false, flashvars, "
        "params, attributes);",
        "</script>",
        "",
        "</head>",
        "<body>",
        "",
        "<div id=\"flashmo_gallery\">",
        "  <div id=\"alternative_content\">",
        "  </div>",
        "</div>",
        "</body>",
        "</html>",
    });
    return joinLines(l);
}

// ---- template 7 ---------------------------------------------------------------------------

QByteArray gallery7(int n)
{
    Lines l;
    append(l, {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<photos>",
        "",
        "<config",
        "   folder=\"Images/\"",
        "   show_tooltip=\"true\"",
        "   auto_play=\"true\"",
        "   auto_play_button=\"true\"",
        "   auto_play_duration=\"5\"",
        "",
        "   thumbnail_area_width=\"710\"",
        "   thumbnail_height=\"100\"",
        "   thumbnail_spacing=\"10\"",
        "   thumbnail_border_size=\"3\"",
        "   thumbnail_border_color=\"#FFFFFF\"",
        "   thumbnail_highlight_color=\"#333333\"",
        "",
        "   previous_button=\"true\"",
        "   next_button=\"true\"",
        "   fullscreen_button=\"true\"",
        "   scale_options_button=\"true\"",
        "   image_scale_option=\"2\"",
        "",
        "   description=\"true\"",
        "   description_bg_color=\"#000000\"",
        "   description_bg_alpha=\"0.6\"",
        "   css_file=\"Slideshow7.css\"",
        "   tween_duration=\"0.5\"",
        "   tween_effect=\"linear\">",
        "</config>",
        "",
    });
    for (int k = 0; k < n; ++k)
        photoBlock(l, k);
    l.push_back("</photos>");
    return joinLines(l);
}

QByteArray page7()
{
    Lines l;
    append(l, {
        "<html>",
        "<head>",
        "<title>Lumivex Slideshow</title>",
        "<style type=\"text/css\">",
        "<!--",
        "  html, body {",
        "  margin: 0;",
        "  padding: 0;",
        "  height: 100%;",
        "  overflow: hidden;",
        "  color: #FFF;",
        "  background-color: #000;",
        "  font-family: Arial, Helvetica, sans-serif;",
        "  font-size: 13px;",
        "}",
        "a:link, a:visited {color: #FF6;}",
        "a:hover {color: #F6F;}",
        "-->",
        "</style>",
        "",
        "<script type=\"text/javascript\" src=\"swfobject7.js\"></script>",
        "<script type=\"text/javascript\" src=\"swffit.js\"></script>",
        "<script type=\"text/javascript\">",
        "  var flashvars = {};",
        "  flashvars.xml_file = \"Gallery.xml\";",
        "  var params = {};",
        "  params.allowfullscreen = true;",
        "  var attributes = {};",
        "  attributes.id = \"flashmo_template\";",
        "  attributes.name = \"flashmo_template\";",
        "  swfobject.embedSWF(\"Slideshow7.swf\", \"flashmo_template\", \"100%\", \"100%\", \"9.0.0\", false, flashvars, "
        "params, attributes);",
        "  swffit.fit(\"flashmo_template\", 800, 480);",
        "</script>",
        "",
        "</head>",
        "<body>",
        "",
        "<div id=\"flashmo_template\">",
        "</div>",
        "</body>",
        "</html>",
    });
    return joinLines(l);
}

// ---- the companion script -----------------------------------------------------------------

QByteArray listCompanion(const QString& listName, const QByteArray& text)
{
    return listScript(listName, text);
}

} // namespace lumivex::webslideshow
