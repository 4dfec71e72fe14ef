#pragma once
// PostgreSQL through libpq: a pool of connections, each request takes one. Several server
// processes may share the database; the migrations run under an advisory lock so two processes
// starting together apply each one once.
#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace server {

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, int connections);

}  // namespace server
