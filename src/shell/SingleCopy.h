#pragma once
// The one copy of the program a workstation runs on a hospital.
#include <QString>
#include <memory>

class QLockFile;

class SingleCopy {
public:
    SingleCopy();
    ~SingleCopy();
    SingleCopy(const SingleCopy &) = delete;
    SingleCopy &operator=(const SingleCopy &) = delete;

    // The lock of this workstation on the hospital at `connectionString`: an SQLite hospital's
    // lies beside it, in its folder, whoever starts the program and whatever their temporary
    // folder (the embedded hospital's folder is made for it when missing, as its first start
    // makes the hospital there); any other's in the user's data folder, named after the address.
    static QString lockPathFor(const QString &connectionString);

    // Takes the lock at `path` and notes who holds it. False when another running copy holds
    // it, or the lock cannot be made; refusal() then says which.
    bool acquire(const QString &path);
    // "Program is already loaded." and, where the other copy noted it, who started it on which
    // workstation and when, and the lock file; or why the lock could not be made.
    QString refusal() const;
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    bool m_held = true; // false: the lock could not be made at all
};
