#include "ConsultasBench.h"

#include "db/LeituraConsulta.h"
#include "db/RegistroSql.h"

GravadorDeConsultas::GravadorDeConsultas()
{
    ObservarComandos([this](const QString &sql, const QVariantList &valores) {
        if (m_ligado && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            m_consultas.append({sql, valores});
    });
}

GravadorDeConsultas::~GravadorDeConsultas()
{
    ObservarComandos({});
}

Medida RepetirConsultas(const QList<ConsultaGravada> &consultas)
{
    Cronometro cronometro;
    qint64 linhas = 0;
    for (const ConsultaGravada &c : consultas)
        PercorrerConsulta(c.sql, c.valores, [&linhas](const LeituraConsulta &leitura) {
            for (int coluna = 0; coluna < leitura.registro().count(); ++coluna)
                leitura.valor(coluna);
            ++linhas;
        });
    return cronometro.parar(linhas, 0);
}
