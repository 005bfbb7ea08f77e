// The XML namespaces of the successive document formats, oldest first.
#pragma once

namespace quor {

inline constexpr const wchar_t* c_xml_ns_quor_90 = L"urn:quor:schemas:9.0";
inline constexpr const wchar_t* c_xml_ns_quor_92 = L"urn:quor:schemas:9.2";
inline constexpr const wchar_t* c_xml_ns_quor_93 = L"urn:quor:schemas:9.3";
inline constexpr const wchar_t* c_xml_ns_quor_10 = L"urn:quor:schemas:10.0";
inline constexpr const wchar_t* c_xml_ns_quor_101 = L"urn:quor:schemas:10.1";
inline constexpr const wchar_t* c_xml_ns_quor_103 = L"urn:quor:schemas:10.3";

/// The current one.
inline constexpr const wchar_t* c_bstr_xml_ns_quor = c_xml_ns_quor_103;

}  // namespace quor
