/*
 * Tells whether a Firebird table exists by reading its rows from RDB$RELATION_FIELDS, looked up by
 * the ASCII upper-case form of the name.
 */
#include "generation/ComandosTabelas.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/RowSet.h"
#include "db/Sql.h"

namespace TComandosSql {

bool VerificaSeTabelaExiste(const QString &pTabela)
{
    try {
        const QString sql = Sql::Documentado({
            QStringLiteral("SELECT RDB$RELATION_NAME, "),
            QStringLiteral("       RDB$FIELD_NAME     "),
            QStringLiteral("  FROM RDB$RELATION_FIELDS"),
            QStringLiteral(" WHERE RDB$RELATION_NAME = ") + Sql::Q(MaiusculasAscii(pTabela)),
        });
        RowSet consulta = RowSet::abrir(sql);
        consulta.first();
        // The table counts as existing when the first row read has a non-empty relation name.
        return !consulta.texto(QStringLiteral("RDB$RELATION_NAME")).isEmpty();
    } catch (const Falha &f) {
        // A database failure is raised again with the table name in front of its message.
        relancar(
            QStringLiteral("Error ao consultar a existencia da tabela ") + pTabela + QStringLiteral(". "), f);
    }
}

} // namespace TComandosSql
