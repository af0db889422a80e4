// The entry point of the QR code library (app/core/ui/qr/library): libqrencode, built as a library of its
// own and opened by the first QR code drawn, so that a start never loads it.
//
//   auto encode = reinterpret_cast<QrCodeLibraryEntry>(library.resolve(kQrCodeLibraryEntryName));
//   int version = 0, width = 0;
//   QList<bool> dark = encode(text.toUtf8(), &version, &width);   // empty: the text fits no version
//
// Built together with the program from the same sources; never unloaded. Any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace halvoren {

// The modules of `bytes` encoded at error correction level H in the smallest version that holds them, row by
// row (true: dark), with the version and the modules per side; empty when no version holds them.
using QrCodeLibraryEntry = QList<bool> (*)(const QByteArray& bytes, int* version, int* width);
// Named with the layout's version: a library of another layout is not opened.
inline constexpr char kQrCodeLibraryEntryName[] = "halvoren_encode_qr_code_h_1";
// The same at error correction level M, for codes that nothing covers (an event badge).
inline constexpr char kQrCodeLibraryEntryNameM[] = "halvoren_encode_qr_code_m_1";

}  // namespace halvoren
