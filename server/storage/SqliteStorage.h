#pragma once
// The SQLite file: WAL, one writer connection behind a lock, a pool of reader connections that
// read in parallel with it. Each connection keeps its prepared statements.
#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace server {

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& file, int readers);

}  // namespace server
