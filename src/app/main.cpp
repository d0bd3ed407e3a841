#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Hospital.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vureze Tavrel - Nursery Room ") + QStringLiteral(NURSERY_VERSION));
    w.resize(1024, 720);
    std::unique_ptr<db::Connection> connection;
    try {
        connection = server::openHospital(server::defaultConnectionString(), true);
        w.statusBar()->showMessage(connection->info().serverName());
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Notification"), QStringLiteral("Connection Failed.\n\n") + e.description());
        return 1;
    }
    w.show();
    return app.exec();
}
