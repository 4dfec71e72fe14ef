#include <stdexcept>

#include "server/storage/PostgresStorage.h"
#include "server/storage/SqliteStorage.h"
#include "server/storage/Storage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const std::string& database, int readers) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return OpenPostgresStorage(database, readers);
    return OpenSqliteStorage(database, readers);
}

}  // namespace server
