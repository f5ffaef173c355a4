// assetgen <program folder>: writes every registered data file.
#include "asset.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace assetgen {
std::vector<Asset>& registry()
{
    static std::vector<Asset> r;
    return r;
}
} // namespace assetgen

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <program folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    int failed = 0;
    for (const auto& a : assetgen::registry()) {
        const QString path = root + u'/' + a.relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!a.make(path)) {
            std::fprintf(stderr, "assetgen: could not make %s\n", qPrintable(path));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
