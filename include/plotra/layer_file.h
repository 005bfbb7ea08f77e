/// The format of a layer file (".lyr").
#pragma once

/// A layer file is a compound file. Its stream of this name holds one layer, as `IObjectStream::SaveObject` writes it.
inline constexpr const wchar_t* kLayerStreamName = L"Layer";
