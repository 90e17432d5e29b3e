/*
 * Keeps the keys of every row this generation wrote, so later checks can answer from memory. Each
 * key is the row's key texts, without trailing blanks, joined into one byte string; dates become
 * whole milliseconds from DiaZero. Records 010 to 042 are plain sets of keys, while each 043 item
 * is stored under its payment's key with the repeated texts shared. A second table counts payments
 * whose keys match once accents and case are ignored, which item043Unico needs. An item registered
 * under one day is found by any time of that day, because dates are taken at midnight on both
 * sides.
 */
#include "generation/EscritosGeracao.h"

#include "common/uUtil.h"
#include "db/ComoOBanco.h"

#include <cmath>
#include <initializer_list>

namespace {

// Goes between the parts of a key, so ("AB","C") and ("A","BC") give different keys.
const char Separador = 0x1f;

// The parts without their trailing blanks, joined by the separator, as UTF-8: a large generation
// holds hundreds of thousands of these keys and builds one for every item it writes.
QByteArray Chave(std::initializer_list<QStringView> partes)
{
    // Room for one byte per character plus one separator per part; exact for ASCII parts, and a
    // hint only when a part needs UTF-8.
    qsizetype tamanho = 0;
    for (QStringView p : partes)
        tamanho += p.size() + 1;
    QByteArray chave;
    chave.reserve(tamanho);
    bool primeira = true;
    for (QStringView parte : partes) {
        if (!primeira)
            chave += Separador;
        primeira = false;
        // Trailing blanks do not count, so "123  " and "123" give the same key.
        while (!parte.isEmpty() && parte.back() == QLatin1Char(' '))
            parte.chop(1);
        // An all-ASCII part is copied one byte per character, which is the same as its UTF-8;
        // other parts go through toUtf8.
        bool ascii = true;
        for (QChar c : parte)
            ascii = ascii && c.unicode() < 0x80;
        if (!ascii) {
            chave += parte.toUtf8();
            continue;
        }
        for (QChar c : parte)
            chave += char(c.unicode());
    }
    // Gives back reserved room that stripped blanks left unused, since these keys are kept for the
    // whole run.
    chave.squeeze();
    return chave;
}

qint64 MeiaNoite(const QDate &dia)
{
    // Whole days from DiaZero times milliseconds per day: a day two days after DiaZero gives
    // 172800000, the same value milissegundos gives for a stored date of exactly 2.0.
    return qint64(DiaZero().daysTo(dia)) * 86400000;
}

} // namespace

qint64 TEscritosGeracao::milissegundos(DataDias dias)
{
    // Rounds to the nearest millisecond, so a date of 1.5 days gives 129600000 even when the
    // fraction is not exact in binary.
    return std::llround(dias * 86400000.0);
}

QByteArray TEscritosGeracao::chavePagamento(const QString &competencia, const QString &cnpj,
                                            const QString &ug, const QString &uo, const QString &matricula,
                                            int tipopagto, qint64 milissegundos)
{
    return Chave(
        {competencia, cnpj, ug, uo, matricula, QString::number(tipopagto), QString::number(milissegundos)});
}

void TEscritosGeracao::registrar010(const QString &competencia, const QString &cnpj, const QString &ug)
{
    m_010.insert(Chave({competencia, cnpj, ug}));
}

bool TEscritosGeracao::tem010(const QString &competencia, const QString &cnpj, const QString &ug) const
{
    return m_010.contains(Chave({competencia, cnpj, ug}));
}

void TEscritosGeracao::registrar020(const QString &competencia, const QString &cnpj, const QString &ug,
                                    const QString &uo)
{
    m_020.insert(Chave({competencia, cnpj, ug, uo}));
}

bool TEscritosGeracao::tem020(const QString &competencia, const QString &cnpj, const QString &ug,
                              const QString &uo) const
{
    return m_020.contains(Chave({competencia, cnpj, ug, uo}));
}

void TEscritosGeracao::registrar030(const QString &competencia, const QString &cnpj, const QString &ug,
                                    const QString &uo, const QString &codigo)
{
    m_030.insert(Chave({competencia, cnpj, ug, uo, codigo}));
}

bool TEscritosGeracao::tem030(const QString &competencia, const QString &cnpj, const QString &ug,
                              const QString &uo, const QString &codigo) const
{
    return m_030.contains(Chave({competencia, cnpj, ug, uo, codigo}));
}

void TEscritosGeracao::registrar040(const TEContas40 &r)
{
    m_040.insert(Chave({r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula()}));
}

bool TEscritosGeracao::tem040(const QString &competencia, const QString &cnpj, const QString &ug,
                              const QString &uo, const QString &matricula) const
{
    return m_040.contains(Chave({competencia, cnpj, ug, uo, matricula}));
}

// A row stored without a payment date is never found by a key (NULL equals nothing).
void TEscritosGeracao::registrar041(const TEContas41 &r)
{
    // A date of 0 is taken as no payment date: the row is not kept, so tem041 never finds it.
    if (r.dtpagto() != 0)
        m_041.insert(chavePagamento(r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula(), r.tipopagto(),
                                    milissegundos(r.dtpagto())));
}

bool TEscritosGeracao::tem041(const TEContas41 &r) const
{
    return m_041.contains(chavePagamento(r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula(),
                                         r.tipopagto(), milissegundos(r.dtpagto())));
}

void TEscritosGeracao::registrar042(const TEContas42 &r)
{
    if (r.dtpagto() != 0)
        m_042.insert(Chave({r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula(),
                            QString::number(milissegundos(r.dtpagto()))}));
}

bool TEscritosGeracao::tem042NoDia(const QString &competencia, const QString &cnpj, const QString &ug,
                                   const QString &uo, const QString &matricula, const QDate &dia) const
{
    // The key holds midnight only, so a per-diem stored with a time of day does not match that
    // day.
    return m_042.contains(Chave({competencia, cnpj, ug, uo, matricula, QString::number(MeiaNoite(dia))}));
}

QString TEscritosGeracao::compartilhado(const QString &texto)
{
    const auto achado = m_textos.constFind(texto);
    // The set's own copy is returned, so every item holding this text shares one string.
    return achado != m_textos.constEnd() ? *achado : *m_textos.insert(texto);
}

namespace {

bool mesmaForma(const TEContas43 &a, const TEContas43 &b)
{
    // Texts compare exactly here, trailing blanks included, so each stored form comes back as it
    // was written.
    return a.competencia() == b.competencia() && a.cnpj() == b.cnpj() && a.ug() == b.ug() &&
           a.uo() == b.uo() && a.matricula() == b.matricula() && a.tipopagto() == b.tipopagto() &&
           a.dtpagto() == b.dtpagto();
}

} // namespace

int TEscritosGeracao::formaDoPagamento(PagamentoEscrito &pagamento, const TEContas43 &item)
{
    // The form is looked for among the payment's forms one by one; a new form is built only when
    // no earlier item matched.
    for (int f = 0; f < pagamento.formas.size(); ++f)
        if (mesmaForma(pagamento.formas[f], item))
            return f;
    TEContas43 forma;
    // Every text of the form is the shared copy, so the forms of many payments share their
    // strings.
    forma.Setcompetencia(compartilhado(item.competencia()));
    forma.Setcnpj(compartilhado(item.cnpj()));
    forma.Setug(compartilhado(item.ug()));
    forma.Setuo(compartilhado(item.uo()));
    forma.Setmatricula(compartilhado(item.matricula()));
    forma.Settipopagto(item.tipopagto());
    forma.Setdtpagto(item.dtpagto());
    pagamento.formas.append(forma);
    return int(pagamento.formas.size() - 1);
}

void TEscritosGeracao::registrar043(const TEContas43 &r)
{
    // The time of day is dropped: 45000.75 is stored as 45000.
    const DataDias dia = std::floor(r.dtpagto());
    if (dia == 0)
        return; // stored without a payment date: no key finds it
    TEContas43 gravado = r;
    gravado.Setdtpagto(dia);
    const QByteArray chave = chavePagamento(r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula(),
                                            r.tipopagto(), milissegundos(dia));
    // Counted once per new payment key, so the count is how many distinct payments fold to the
    // same key.
    if (!m_043PorPagamento.contains(chave))
        ++m_pagamentosDobrados[chaveSemCaixaNemAcento(r, milissegundos(dia))];
    PagamentoEscrito &pagamento = m_043PorPagamento[chave];
    ItemEscrito item;
    item.codevento = compartilhado(r.codevento());
    // An empty discount is stored as "F".
    item.desconto = compartilhado(r.desconto().isEmpty() ? QStringLiteral("F") : r.desconto());
    item.valor = r.valor();
    item.tipograt = r.tipograt();
    item.codgrat = r.codgrat();
    // The form is looked up with the date already at midnight, so items differing only in time of
    // day share a form.
    item.forma = formaDoPagamento(pagamento, gravado);
    pagamento.itens.append(item);
}

Dinheiro *TEscritosGeracao::valor043(const TEContas43 &chave)
{
    const auto pagamento = m_043PorPagamento.find(
        chavePagamento(chave.competencia(), chave.cnpj(), chave.ug(), chave.uo(), chave.matricula(),
                       chave.tipopagto(), milissegundos(std::floor(chave.dtpagto()))));
    if (pagamento == m_043PorPagamento.end())
        return nullptr;
    // The first item whose code matches without trailing blanks wins; writing through the pointer
    // changes the stored value that itensDoPagamento later gives back.
    const QString codigo = SemBrancosFinais(chave.codevento());
    for (ItemEscrito &item : pagamento->itens)
        if (SemBrancosFinais(item.codevento) == codigo)
            return &item.valor;
    return nullptr;
}

QByteArray TEscritosGeracao::chaveSemCaixaNemAcento(const TEContas43 &r, qint64 milissegundos)
{
    return chavePagamento(TextoSemCaixaNemAcento(r.competencia()), TextoSemCaixaNemAcento(r.cnpj()),
                          TextoSemCaixaNemAcento(r.ug()), TextoSemCaixaNemAcento(r.uo()),
                          TextoSemCaixaNemAcento(r.matricula()), r.tipopagto(), milissegundos);
}

bool TEscritosGeracao::item043Unico(const TEContas43 &chave) const
{
    const qint64 dia = milissegundos(std::floor(chave.dtpagto()));
    const auto pagamento =
        m_043PorPagamento.constFind(chavePagamento(chave.competencia(), chave.cnpj(), chave.ug(), chave.uo(),
                                                   chave.matricula(), chave.tipopagto(), dia));
    // Not unique when no payment has this key, or when another payment's key folds to the same
    // accent- and case-free key.
    if (pagamento == m_043PorPagamento.constEnd() ||
        m_pagamentosDobrados.value(chaveSemCaixaNemAcento(chave, dia)) != 1)
        return false;
    const QString codigo = TextoSemCaixaNemAcento(chave.codevento());
    int mesmoCodigo = 0;
    for (const ItemEscrito &item : pagamento->itens)
        mesmoCodigo += TextoSemCaixaNemAcento(item.codevento) == codigo;
    return mesmoCodigo == 1;
}

QList<TEContas43> TEscritosGeracao::itensDoPagamento(const QString &competencia, const QString &cnpj,
                                                     const QString &ug, const QString &uo,
                                                     const QString &matricula, int tipopagto,
                                                     const QDate &dia) const
{
    const auto pagamento = m_043PorPagamento.constFind(
        chavePagamento(competencia, cnpj, ug, uo, matricula, tipopagto, MeiaNoite(dia)));
    QList<TEContas43> itens;
    if (pagamento == m_043PorPagamento.constEnd())
        return itens;
    itens.reserve(pagamento->itens.size());
    for (const ItemEscrito &item : pagamento->itens) {
        // The shared form supplies the payment fields; each item adds its own code, discount,
        // value and bonus fields on top.
        TEContas43 r = pagamento->formas[item.forma];
        r.Setcodevento(item.codevento);
        r.Setdesconto(item.desconto);
        r.Setvalor(item.valor);
        r.Settipograt(item.tipograt);
        r.Setcodgrat(item.codgrat);
        itens.append(r);
    }
    return itens;
}
