/*
 * Wraps an executed, forward-only query so that rows are read one at a time. CHAR values lose
 * their padding, and untranslated texts go through LeitorNativo when the query has any.
 * PercorrerConsulta runs a statement and hands each row to a callback without keeping it.
 */
#include "db/LeituraConsulta.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "db/LeitorNativo.h"
#include "db/Sql.h"

#include <QSqlError>
#include <QSqlField>

namespace {

bool ehCampoChar(const QSqlField &campo)
{
    // The field's typeID is compared against the engine's SQL_TEXT code with the nullable bit
    // masked off.
    constexpr int SQL_TEXT = 452;
    return (campo.typeID() & ~1) == SQL_TEXT;
}

} // namespace

QString TextoDoValor(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

LeituraConsulta::LeituraConsulta(QSqlQuery &consulta) : m_consulta(consulta), m_registro(consulta.record())
{
    m_char.resize(size_t(m_registro.count()));
    for (int i = 0; i < m_registro.count(); ++i)
        m_char[size_t(i)] = ehCampoChar(m_registro.field(i));
    // The native reader opens only when some column is untranslated text; otherwise Qt's driver
    // reads every row.
    if (LeitorNativo::precisa(consulta))
        m_nativo = LeitorNativo::abrir(consulta);
}

LeituraConsulta::~LeituraConsulta() = default;

int LeituraConsulta::indice(const QString &campo) const
{
    const int i = m_registro.indexOf(campo);
    if (i < 0)
        throw Falha(QStringLiteral("Campo '%1' não encontrado").arg(campo));
    return i;
}

bool LeituraConsulta::proxima()
{
    // A long read lets the window's events run now and then, as the walks over the rows do.
    if ((++m_lidas & 1023) == 0 && OperadorInstalado())
        ProcessarEventosNoLaco();
    if (m_nativo ? m_nativo->proxima() : m_consulta.next())
        return true;
    // A false may mean the end or a failure, and only the query's last error tells them apart.
    if (m_consulta.lastError().isValid())
        Sql::LancarFalha(m_consulta.lastError(), m_consulta.lastQuery(), m_consulta.boundValues());
    return false;
}

QVariant LeituraConsulta::valor(int coluna) const
{
    QVariant v = m_nativo ? m_nativo->valor(coluna) : m_consulta.value(coluna);
    // CHAR columns lose the trailing blanks that pad them to their declared width.
    if (m_char[size_t(coluna)] && !v.isNull())
        v = SemBrancosFinais(v.toString());
    return v;
}

void PercorrerConsulta(const QString &sql, const QVariantList &valores,
                       const std::function<void(const LeituraConsulta &)> &porLinha)
{
    QSqlQuery consulta(Sql::Conexao());
    consulta.setForwardOnly(true);
    Sql::Preparar(consulta, sql, valores);
    Sql::Rodar(consulta, valores);
    LeituraConsulta leitura(consulta);
    while (leitura.proxima())
        porLinha(leitura);
}
