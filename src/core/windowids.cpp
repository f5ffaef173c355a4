#include "core/windowids.h"

#include <array>

namespace lumivex {
namespace {

struct Entry {
    WindowId id;
    const char* name;
};

constexpr std::array kEntries{
    Entry{WindowId::Saveform, "Saveform"},       Entry{WindowId::MaakWallpaper, "MaakWallpaper"},
    Entry{WindowId::SchermAfdruk, "SchermAfdruk"}, Entry{WindowId::Afdrukken, "Afdrukken"},
    Entry{WindowId::PosterForm, "PosterForm"},   Entry{WindowId::PipForm, "PipForm"},
    Entry{WindowId::GlossoForm, "GlossoForm"},   Entry{WindowId::KwartetForm, "KwartetForm"},
    Entry{WindowId::Legitimatie, "Legitimatie"}, Entry{WindowId::SlideForm, "SlideForm"},
    Entry{WindowId::FlipForm, "FlipForm"},       Entry{WindowId::Img2Htm, "Img2Htm"},
    Entry{WindowId::Webform, "Webform"},         Entry{WindowId::Zipform, "Zipform"},
    Entry{WindowId::CopyMap, "CopyMap"},         Entry{WindowId::RenameForm, "RenameForm"},
    Entry{WindowId::ZoekForm, "ZoekForm"},       Entry{WindowId::SizeForm, "SizeForm"},
    Entry{WindowId::PuzzelForm, "PuzzelForm"},   Entry{WindowId::Loep, "Loep"},
    Entry{WindowId::LineArt, "LineArt"},         Entry{WindowId::Histogram, "Histogram"},
    Entry{WindowId::FrameForm, "FrameForm"},     Entry{WindowId::CopyForm, "CopyForm"},
    Entry{WindowId::Mosaic, "Mosaic"},           Entry{WindowId::Balloons, "Balloons"},
    Entry{WindowId::Rodeogen, "Rodeogen"},       Entry{WindowId::Lenseffect, "Lenseffect"},
    Entry{WindowId::TekstForm, "TekstForm"},
};

constexpr auto kIds = [] {
    std::array<WindowId, kEntries.size()> ids{};
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        ids[i] = kEntries[i].id;
    return ids;
}();

// One entry per id, in the order of the enumeration.
static_assert([] {
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (static_cast<std::size_t>(kEntries[i].id) != i + 1)
            return false;
    return true;
}());

} // namespace

QString windowName(WindowId id)
{
    const auto i = static_cast<std::size_t>(id);
    return i >= 1 && i <= kEntries.size() ? QString::fromLatin1(kEntries[i - 1].name) : QString();
}

std::span<const WindowId> allWindowIds() { return kIds; }

} // namespace lumivex
