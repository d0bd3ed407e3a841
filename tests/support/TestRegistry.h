#pragma once
#include "support/Waits.h"
#include <QObject>
#include <functional>
#include <vector>

// Several Qt Test classes in one executable: each test file registers its class with
// NURSERY_TEST(Class); the shared main() runs them all, or the one named first on the
// command line (the remaining arguments go to Qt Test).
namespace testsupport {

struct TestEntry {
    const char *name;
    std::function<QObject *()> make;
};

std::vector<TestEntry> &testRegistry();

struct TestRegistrar {
    TestRegistrar(const char *name, std::function<QObject *()> make) { testRegistry().push_back({name, std::move(make)}); }
};

} // namespace testsupport

#define NURSERY_TEST(Class) \
    static testsupport::TestRegistrar nurseryRegistrar_##Class(#Class, [] { return static_cast<QObject *>(new Class); });
