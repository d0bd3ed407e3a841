#include "components/HospitalComponents.h"
#include "shell/mdiOrMenu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Nursery Room"));
    components::addHospitalComponents();
    auto *main = new mdiOrMenu;
    if (!main->Load()) {
        delete main;
        return 0;
    }
    main->showMaximized();
    const int rc = app.exec();
    delete main;
    return rc;
}
