#pragma once

#include <string>

namespace fuwarin::server {

// The schema as numbered steps, each applied once and noted in schema_migrations. Instances
// starting at once take turns on an advisory lock: the first applies what is missing, the others
// wait for it and then find nothing left to do.
class PgMigrations {
public:
    // The number of the last step this version knows.
    static int Latest();
    // Throws StoreError for a database a later version has moved past what this one knows.
    static void Apply(const std::string& url);
};

}  // namespace fuwarin::server
