#include "links/share_link_reader.h"

#include "links/link_forms.h"
#include "links/redirect_targets.h"

namespace shiliu {
namespace {

bool Understood(const DouyinLink& link) { return link.kind != LinkKind::kUnknown; }

}  // namespace

DouyinLink ReadShareLink(const std::string& link, std::span<const MarkerCut> cuts,
                         const FetchAnswer& fetch) {
  const DouyinLink pasted = ReadLinkForm(link);
  if (pasted.otherSite) return pasted;
  WebResponse answer = fetch(link);
  if (std::optional<DouyinLink> cut = CutMarkers(answer.body, cuts)) return *cut;
  if (Understood(pasted)) return pasted;

  std::string requested = link;
  for (int hops = 1;; ++hops) {
    // A Douyin page among the targets wins over another site's address.
    DouyinLink elsewhere;
    std::string next;
    for (const std::string& target : RedirectTargets(answer, requested)) {
      DouyinLink form = ReadLinkForm(target);
      if (form.otherSite) {
        if (!Understood(elsewhere)) elsewhere = std::move(form);
      } else if (Understood(form)) {
        return form;
      } else if (next.empty() && IsShortLink(target, requested)) {
        next = target;
      }
    }
    if (Understood(elsewhere) || next.empty() || hops >= kMaxShortLinkHops) return elsewhere;
    answer = fetch(next);
    requested = std::move(next);
  }
}

}  // namespace shiliu
