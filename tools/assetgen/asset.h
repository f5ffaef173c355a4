#pragma once
// Every data file of the program folder is made by one registered generator.
#include <QString>
#include <functional>
#include <vector>

namespace assetgen {

struct Asset {
    QString relativePath;                            // below the program folder
    std::function<bool(const QString& path)> make;   // writes the file, true on success
};

std::vector<Asset>& registry();

struct Register {
    Register(QString path, std::function<bool(const QString&)> make)
    {
        registry().push_back({std::move(path), std::move(make)});
    }
};

} // namespace assetgen
