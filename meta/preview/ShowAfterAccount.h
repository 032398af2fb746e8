#pragma once
// A menu preview (the soldier, the turret rig) builds its model once the account has been read on
// a worker. A menu closed before the worker runs has dropped its queries, so the read gives no
// account and the preview shows nothing of it; a preview destroyed meanwhile is never touched; a
// failure while building leaves the model as far as it came.
#include <exception>
#include <memory>

#include "engine/io/Workers.h"
#include "framework/Delegate.h"

template <class Preview>
struct ShowAfterAccount {
  using Answer = typename Preview::AccountAnswer;
  using In = typename decltype(Preview::SocketI)::element_type;

  Ref<In> in;
  std::weak_ptr<Preview> preview;

  Answer Read() { return in && in->GetAccount ? in->GetAccount->Call() : Answer(); }
  void Show(const Answer&) {
    auto p = preview.lock();
    if (!p || p->IsDestroyed()) return;
    try {
      p->ShowCharacterModel();
    } catch (const std::exception&) {
    }
  }

  static void Start(Preview& p) {
    using VelmorFW::EventDriven::Bind;
    using VelmorFW::EventDriven::Delegate;
    auto job = std::make_shared<ShowAfterAccount>();
    job->in = p.SocketI;
    job->preview = p.template GetComponent<Preview>().Shared();
    Workers::Run(Delegate<Answer()>(Bind<&ShowAfterAccount::Read>(job)))
        .Then(Delegate<void(const Answer&)>(Bind<&ShowAfterAccount::Show>(job)));
  }
};
