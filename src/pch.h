// Precompiled Qt headers; each target takes the modules it links.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#if __has_include(<QtSql>)
#include <QtSql>
#endif
#if __has_include(<QtWidgets>)
#include <QtGui>
#include <QtWidgets>
#endif
#include <memory>
#include <optional>
#include <vector>
#endif
