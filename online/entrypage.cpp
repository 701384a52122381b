#include "online/entrypage.h"

#include <QUrl>

#include "core/feedback.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online {

QString HostedEntryUrl(const QString& poolId) {
  const QString id = poolId.trimmed();
  const QString escapedId = id.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(QUrl::toPercentEncoding(id));
  return core::ProductWebHost() + QStringLiteral("/2013.html?t=") + QString::number(pool::state().Setup.Int(u"TemplateType")) +
         QStringLiteral("&p=") + escapedId + QStringLiteral("&c=") + QString::number(state().HostedCustomerID);
}

}  // namespace online

namespace online {

bool PostEntryPage(const QString&, const QString&) { return false; }
void AskServerTime() {}

}  // namespace online
