#pragma once

#include "plotra/com.h"

/// A cursor could not read one row. Later rows may still be readable, so a caller may skip it and fetch the next.
constexpr HRESULT kDataErrorUnreadableRow = static_cast<HRESULT>(0x80040908);
/// An object ID, or a count of them, does not fit the 32 bits that a stream has for it.
constexpr HRESULT kDataErrorIdOutOfRange = static_cast<HRESULT>(0x80040959);
/// The data source was busy. Opening it once more may succeed.
constexpr HRESULT kDataErrorBusy = static_cast<HRESULT>(0x8004150B);

/// No such workspace, dataset or row.
constexpr HRESULT kDataErrorNotFound = static_cast<HRESULT>(0x80040D01);
/// A file or database is damaged, or cannot be read or written.
constexpr HRESULT kDataErrorStorage = static_cast<HRESULT>(0x80040D02);
/// A where clause is not one read-only expression over the table's fields.
constexpr HRESULT kDataErrorInvalidClause = static_cast<HRESULT>(0x80040D03);
/// A field list, a sort or a join names a field that the table does not have.
constexpr HRESULT kDataErrorUnknownField = static_cast<HRESULT>(0x80040D04);
/// The value does not convert to the field's type, is too long, is a forbidden null or is no subtype's code.
constexpr HRESULT kDataErrorInvalidValue = static_cast<HRESULT>(0x80040D05);
/// The dataset or field cannot be changed.
constexpr HRESULT kDataErrorReadOnly = static_cast<HRESULT>(0x80040D06);
/// A dataset or field of that name exists already.
constexpr HRESULT kDataErrorNameInUse = static_cast<HRESULT>(0x80040D07);

/// The range in which a database reports a stored shape that it cannot decode. These are the only cursor failures
/// that a renderer passes on.
constexpr HRESULT kDataErrorGeometryFirst = static_cast<HRESULT>(0x80040E00);
constexpr HRESULT kDataErrorGeometryLast = static_cast<HRESULT>(0x80040EFF);
