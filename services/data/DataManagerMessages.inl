// The data manager's outgoing message set, one row per message, in declaration order:
//   SHOREHOLD_DM_RETURN(Message, Owner, ParameterTypes..., ResultType)  a query its Owner answers
//   SHOREHOLD_DM_CALL(Message, Handler, ArgumentTypes...)              a command its Handler runs
//   SHOREHOLD_DM_UNOWNED(Message, ParameterTypes..., ResultType)       a query nothing here answers
//   SHOREHOLD_DM_NOTICE(Message, ArgumentTypes...)                     a change it publishes
// SocketO_DataManager expands them into its members; SocketLink registers each owner and handler
// (a member or a static operation of C_DataManager) and SocketUnlink removes exactly those.
#include "services/data/DataManagerMessagesArsenal.inl"
#include "services/data/DataManagerMessagesBattle.inl"
#include "services/data/DataManagerMessagesProfile.inl"
#include "services/data/DataManagerMessagesQuests.inl"
#include "services/data/DataManagerMessagesRewards.inl"
#include "services/data/DataManagerMessagesShop.inl"
#include "services/data/DataManagerMessagesShorehold.inl"
#include "services/data/DataManagerMessagesSocial.inl"
#include "services/data/DataManagerMessagesTutorial.inl"
