#pragma once
// The persisted settings of a control: named values kept in the order they were written.
//
// A control writes every one of its keys, in its own fixed order, and reads them back by name
// with a fallback for a key that is absent.
//
// Stored form (toBytes / fromBytes), a QDataStream of version Qt_6_0, big-endian:
//     quint32  magic 0x4C565042 ("LVPB")
//     quint16  format version 1
//     quint32  number of entries n
//     n times: QString key, QVariant value        (in the written order)
// Values are the QVariant's own stream form: QString, int, bool, QFont, QImage (a null QImage
// for "no picture").  fromBytes refuses a wrong magic, an unknown version, a repeated key and
// a truncated or damaged stream.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace lumivex::controls {

class PropertyBag {
public:
    // Stores the value under `key`: a new key goes at the end, a known key keeps its place.
    void write(const QString& key, const QVariant& value);

    // The value under `key`, or `fallback` when the key is absent.
    QVariant read(const QString& key, const QVariant& fallback = {}) const;

    bool contains(const QString& key) const;
    QStringList keys() const;   // in the written order
    int size() const { return static_cast<int>(entries_.size()); }

    QByteArray toBytes() const;
    static std::optional<PropertyBag> fromBytes(const QByteArray& bytes);

private:
    std::vector<std::pair<QString, QVariant>> entries_;
};

} // namespace lumivex::controls
