// What XML allows in names and texts.
#pragma once

#include <libxml/chvalid.h>
#include <libxml/tree.h>

#include <string>

#include "qvcore/string.h"

namespace quor::host {

inline const xmlChar* XmlChars(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* XmlChars(const std::string& text) { return XmlChars(text.c_str()); }

inline bool IsXmlName(const String& name) { return xmlValidateQName(XmlChars(ToUtf8(name)), 0) == 0; }
inline bool IsXmlCharacter(wchar_t character) { return xmlIsCharQ(character); }

}  // namespace quor::host
