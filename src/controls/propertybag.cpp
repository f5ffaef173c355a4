#include "controls/propertybag.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace lumivex::controls {

namespace {
constexpr quint32 kMagic = 0x4C565042;   // "LVPB"
constexpr quint16 kVersion = 1;
} // namespace

void PropertyBag::write(const QString& key, const QVariant& value)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = value;
    else
        entries_.emplace_back(key, value);
}

QVariant PropertyBag::read(const QString& key, const QVariant& fallback) const
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    return it != entries_.end() ? it->second : fallback;
}

bool PropertyBag::contains(const QString& key) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& e : entries_)
        out << e.first;
    return out;
}

QByteArray PropertyBag::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << static_cast<quint32>(entries_.size());
    for (const auto& [key, value] : entries_)
        out << key << value;
    return bytes;
}

std::optional<PropertyBag> PropertyBag::fromBytes(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return std::nullopt;
    PropertyBag bag;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QVariant value;
        in >> key >> value;
        if (in.status() != QDataStream::Ok || bag.contains(key))
            return std::nullopt;
        bag.entries_.emplace_back(key, value);
    }
    if (!in.atEnd())
        return std::nullopt;
    return bag;
}

} // namespace lumivex::controls
