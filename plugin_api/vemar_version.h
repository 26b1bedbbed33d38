// The version of the plug-in contract a module is built against.
//
// It changes whenever the base classes, the service table or a record that
// crosses the boundary changes incompatibly. A module built with the SDK's
// module function says which version it was built for through the symbol
// version of its two entry points (Init_Class@@VEMAR_CONTRACT_1 in
// `nm -D`); the host refuses a module whose entry points carry another
// version and loads one without any, as it always has. See
// docs/plugin-guide.md.
#ifndef VEMAR_VERSION_H
#define VEMAR_VERSION_H

#define VEMAR_CONTRACT_VERSION 1

constexpr int vemar_contract_version = VEMAR_CONTRACT_VERSION;

#endif
