#pragma once
// The report document file (".bkd"): a zip whose first entry, stored, holds the signature
// and version, then the page list as JSON and every picture as a PNG, so a saved document
// stays whole when the files it showed are gone. Written deterministically (the same
// document gives the same bytes); read defensively: every count and number is checked
// before it is used, and a file that fails any check gives nothing.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/pagedoc.h"

namespace platform {

inline constexpr int kPageFileMajor = 1;
inline constexpr int kPageFileMinor = 0;
// Limits of what a report document may hold.
inline constexpr double kPageFileMaxTwips = 1e7;
inline constexpr qint64 kPageFileMaxPages = 10000;
inline constexpr qint64 kPageFileMaxItems = 2000000;
inline constexpr qint64 kPageFileMaxPictureBytes = 20 * 1024 * 1024;
inline constexpr int kPageFileMaxPictureSide = 10000;

// The file's bytes; empty when the zip could not be made, and error says why.
QByteArray EncodePageFile(const PageDocument& document, QString* error = nullptr);
// The pieces of the file: the signature entry's text, and a zip of named entries in order
// (the first stored, the others compressed, all with one fixed time); empty on a failure.
QByteArray PageFileSignature(int major, int minor);
QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& entries, QString* error = nullptr);
// The document, or nothing with the reason in *error.
std::optional<PageDocument> DecodePageFile(const QByteArray& bytes, QString* error);

}  // namespace platform
