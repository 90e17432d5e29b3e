#include "econtas/PacoteDeLinhas.h"

#include "db/CodificacaoTextos.h"
#include "db/Sql.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace {

// Lengths are written as two characters of a 64-letter alphabet starting at '0', so the block reads them
// with ASCII_VAL; NULL is "zz", a length above any other.
constexpr int PrimeiraLetra = '0';
constexpr int MaiorTamanho = 64 * 64 - 1;
constexpr char Nulo[] = "zz";

// A text is cut at this many bytes (at a character's start) so that a row always fits one parameter.
// Every text column of the work tables holds far fewer, so the engine refuses a cut value exactly as it
// refuses the whole one.
constexpr int TextoMaximo = 1500;

// Null as the driver sees a bound value: no value, or a null date or time.
bool EhNulo(const QVariant &valor)
{
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return valor.toDate().isNull();
    case QMetaType::QDateTime:
        return valor.toDateTime().isNull();
    case QMetaType::QTime:
        return valor.toTime().isNull();
    default:
        return valor.isNull();
    }
}

// As the driver makes a scaled integer of a value: half up, from the value as a double.
QByteArray Decimal(const QVariant &valor, int escala)
{
    const qint64 potencia = qint64(std::pow(10.0, escala));
    const qint64 inteiro = qint64(std::floor(0.5 + valor.toDouble() * double(potencia)));
    if (escala == 0)
        return QByteArray::number(inteiro);
    const qint64 absoluto = inteiro < 0 ? -inteiro : inteiro;
    return (inteiro < 0 ? "-" : "") + QByteArray::number(absoluto / potencia) + '.' +
           QByteArray::number(absoluto % potencia).rightJustified(escala, '0');
}

// As the driver sends a date and time: its components, to the millisecond. A date alone stays a date, so
// that it converts to a DATE column as to a TIMESTAMP one.
QByteArray DataHora(const QVariant &valor)
{
    const QDateTime momento = valor.toDateTime();
    const QDate dia = momento.date().isValid() ? momento.date() : QDate(1858, 11, 17);
    const QTime hora = momento.time().isValid() ? momento.time() : QTime(0, 0);
    const QByteArray data = dia.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    if (hora == QTime(0, 0))
        return data;
    return data + ' ' + hora.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
}

QByteArray Texto(const QVariant &valor)
{
    QByteArray texto = valor.toString().toUtf8();
    if (texto.size() > TextoMaximo) {
        qsizetype fim = TextoMaximo;
        while (fim > 0 && (uchar(texto[fim]) & 0xC0) == 0x80)
            --fim;
        texto.truncate(fim);
    }
    return texto;
}

QByteArray TextoDoValor(const ColunaTrabalho &coluna, const QVariant &valor)
{
    switch (coluna.tipo) {
    case TipoColuna::Inteiro:
        return QByteArray::number(valor.toInt());
    case TipoColuna::Dinheiro:
        return Decimal(valor, coluna.escala());
    case TipoColuna::Data:
        return DataHora(valor);
    case TipoColuna::Texto:
        break;
    }
    return Texto(valor);
}

void Acrescentar(QByteArray &linha, const QByteArray &texto)
{
    linha += char(PrimeiraLetra + texto.size() / 64);
    linha += char(PrimeiraLetra + texto.size() % 64);
    linha += texto;
}

QString Variavel(int coluna)
{
    return QStringLiteral("v%1").arg(coluna);
}

// Reads the value at p into its variable and moves p past it.
QString LeituraDoValor(const ColunaTrabalho &coluna, int posicao)
{
    const QString pedaco =
        coluna.tipo == TipoColuna::Texto
            ? QStringLiteral("CAST(SUBSTRING(s FROM p FOR n) AS VARCHAR(%1) CHARACTER SET UTF8)")
                  .arg(TextoMaximo)
            : QStringLiteral("SUBSTRING(s FROM p FOR n)");
    return QStringLiteral("      n = (ASCII_VAL(SUBSTRING(s FROM p FOR 1)) - %1) * 64 + "
                          "ASCII_VAL(SUBSTRING(s FROM p + 1 FOR 1)) - %1;\n"
                          "      p = p + 2;\n"
                          "      IF (n > %2) THEN %3 = NULL; ELSE BEGIN %3 = %4; p = p + n; END\n")
        .arg(PrimeiraLetra)
        .arg(MaiorTamanho)
        .arg(Variavel(posicao), pedaco);
}

} // namespace

namespace PacoteDeLinhas {

QByteArray Codificar(const TabelaTrabalho &tabela, const QVariantList &valores)
{
    QByteArray linha;
    const QList<ColunaTrabalho> &colunas = tabela.colunas();
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        const QVariant valor = Sql::ValorLigado(valores[c]);
        if (EhNulo(valor))
            linha += Nulo;
        else
            Acrescentar(linha, TextoDoValor(colunas[c], valor));
    }
    return linha;
}

QString SqlDoBloco(const TabelaTrabalho &tabela)
{
    const QList<ColunaTrabalho> &colunas = tabela.colunas();
    QStringList parametros, declaracoes, leituras, variaveis;
    for (int i = 1; i <= Pedacos; ++i)
        parametros << QStringLiteral("d%1 VARCHAR(%2) CHARACTER SET OCTETS = ?").arg(i).arg(BytesPorPedaco);
    QStringList escolha;
    for (int i = 1; i <= Pedacos; ++i)
        escolha << QStringLiteral("WHEN %1 THEN d%1").arg(i);
    for (int c = 0; c < colunas.size(); ++c) {
        declaracoes << QStringLiteral("DECLARE %1 %2;")
                           .arg(Variavel(c),
                                CodificacaoTextos::TipoDoParametro(tabela.nome(), colunas[c].nome));
        leituras << LeituraDoValor(colunas[c], c);
        variaveis << QLatin1Char(':') + Variavel(c);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS\n"
                          "DECLARE s VARCHAR(%2) CHARACTER SET OCTETS;\n"
                          "DECLARE i INTEGER = 1;\n"
                          "DECLARE p INTEGER;\n"
                          "DECLARE n INTEGER;\n"
                          "%3\n"
                          "BEGIN\n"
                          "  WHILE (i <= %4) DO BEGIN\n"
                          "    s = CASE i %5 END;\n"
                          "    i = i + 1;\n"
                          "    p = 1;\n"
                          "    WHILE (p <= OCTET_LENGTH(s)) DO BEGIN\n"
                          "%6"
                          "      INSERT INTO %7 (%8) VALUES (%9);\n"
                          "    END\n"
                          "  END\n"
                          "END")
        .arg(parametros.join(QStringLiteral(", ")))
        .arg(BytesPorPedaco)
        .arg(declaracoes.join(QLatin1Char('\n')))
        .arg(Pedacos)
        .arg(escolha.join(QLatin1Char(' ')), leituras.join(QString()), tabela.nome(),
             tabela.nomesColunas().join(QStringLiteral(", ")), variaveis.join(QStringLiteral(", ")));
}

} // namespace PacoteDeLinhas
