// zolvane-app-icons: renders the desktop program's icon from the resource module's image
// into a freedesktop icon theme tree, one PNG per usual size, for the desktop entry of the
// installed program. Pixel art scales by whole multiples pixel for pixel; the sizes in
// between are scaled smoothly.
// usage: zolvane-app-icons MODULE OUTPUT_FOLDER
#include <QDir>
#include <QImage>
#include <QString>

#include <iostream>

#include "ImageConversion.h"
#include "platform/ResourceModule.h"
#include "resources/ids/ShellIds.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zolvane-app-icons MODULE OUTPUT_FOLDER\n";
        return 2;
    }
    std::string error;
    const auto module = platform::ResourceModule::open(argv[1], &error);
    const ResBitmap* bitmap = module ? module->bitmap(ids::kIdiApp) : nullptr;
    if (bitmap == nullptr) {
        std::cerr << "zolvane-app-icons: no application icon in " << argv[1] << ": " << error << "\n";
        return 1;
    }
    const QImage icon = platform::qt::toQImage(platform::ResourceModule::decode(*bitmap));
    if (icon.isNull()) {
        std::cerr << "zolvane-app-icons: the application icon cannot be decoded\n";
        return 1;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const bool whole = size % icon.width() == 0 && size % icon.height() == 0;
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(folder) || !scaled.save(folder + "/zolvane.png", "PNG")) {
            std::cerr << "zolvane-app-icons: cannot write " << folder.toStdString() << "/zolvane.png\n";
            return 1;
        }
    }
    return 0;
}
